#!/usr/bin/env bash
# Builds the Debian package (Release build, CPack): build-package/fx4-editor_<version>_<arch>.deb.
# Compiled and linked with Debian's hardening flags (dpkg-buildflags: fortified functions, stack
# protector, read-only relocations bound at start-up).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DFX4_BUILD_TESTS=OFF -DFX4_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
ls -1 build-package/*.deb
