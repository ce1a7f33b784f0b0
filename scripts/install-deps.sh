#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with; skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev libqt6serialport6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth imagemagick fonts-wqy-microhei
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n  # translation catalogues (lupdate, lrelease) and Qt's own
  qemu-user  # runs the response tests on an emulated processor without AVX2 (dsp_without_avx2)
)
# Manual pages are made from the programs' --help at build time.
packages+=(help2man)
# "install-deps.sh package": also what scripts/package.sh and scripts/check-package.sh use.
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev lintian desktop-file-utils appstream debootstrap)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
