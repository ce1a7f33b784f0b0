#!/usr/bin/env bash
# Builds the Debian package (Release build, CPack): build-package/fx4-editor_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DFX4_BUILD_TESTS=OFF -DFX4_BUILD_BENCH=OFF >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
ls -1 build-package/*.deb
