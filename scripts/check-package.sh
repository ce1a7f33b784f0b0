#!/usr/bin/env bash
# Installs the package on a clean Debian system and runs what it installed: a minimal Debian 12 made
# with debootstrap in build-package/clean-root (kept between runs), the .deb installed there with
# apt-get (which pulls its declared dependencies), then fx4ctl --version, the menu entry checked with
# desktop-file-validate, and the entry's command started (offscreen) and found still running after
# three seconds. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-package: run as root (debootstrap and chroot)"; exit 2; }
bash scripts/package.sh
deb=$(ls -1t build-package/*.deb | head -n1)
version=$(sed -n 's/^#define FX4_VERSION "\(.*\)"/\1/p' build-package/generated/fx4version.h)

if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi
root=build-package/clean-root
if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cleanup() { umount "$root/proc" 2>/dev/null || true; }
trap cleanup EXIT
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/fx4.deb"
chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/fx4.deb desktop-file-utils >/dev/null'

echo "== installed files"
chroot "$root" dpkg -L fx4-editor | grep -E 'bin/|\.desktop|icons'
echo "== declared dependencies"
chroot "$root" dpkg-query -W -f='${Depends}\n' fx4-editor
echo "== fx4ctl --version"
got=$(chroot "$root" fx4ctl --version)
echo "$got"
[ "$got" = "fx4ctl $version" ] || { echo "check-package: expected 'fx4ctl $version'"; exit 1; }
echo "== menu entry"
chroot "$root" desktop-file-validate /usr/share/applications/fx4-editor.desktop
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/fx4-editor.desktop")
echo "Exec=$exec_line"
set +e
chroot "$root" env QT_QPA_PLATFORM=offscreen HOME=/tmp timeout 3 $exec_line
rc=$?
set -e
# 124: still running when timeout stopped it, i.e. the editor came up and stayed up.
[ "$rc" -eq 124 ] || { echo "check-package: the menu entry's command ended with $rc"; exit 1; }
echo "check-package: ok ($deb on a clean Debian 12)"
