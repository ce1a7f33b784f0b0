#!/usr/bin/env bash
# Builds the Debian package and checks it as Debian and a user would, failing on any finding:
#  1. lintian on the .deb (no error or warning; info tags are printed);
#  2. the files it holds: desktop-file-validate on the menu entry, appstreamcli validate on the
#     software-centre entry, no RPATH or RUNPATH in the programs;
#  3. installed on a clean Debian 12 (debootstrap --variant=minbase in build-package/clean-root, kept
#     between runs) with apt-get, which pulls its declared dependencies: fx4ctl --version, the manual
#     pages and completion where man and bash-completion find them, and the menu entry's command
#     started (offscreen) and still running after three seconds.
# Needs root (debootstrap and chroot).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-package: run as root (debootstrap and chroot)"; exit 2; }
bash scripts/package.sh
deb=$(ls -1t build-package/*.deb | head -n1)
version=$(sed -n 's/^#define FX4_VERSION "\(.*\)"/\1/p' build-package/generated/fx4version.h)

echo "== lintian $deb"
lintian --display-info --fail-on error,warning "$deb"

echo "== files in the package"
files=$(mktemp -d)
cleanup() { rm -rf "$files"; umount "$root/proc" 2>/dev/null || true; }
root=build-package/clean-root
trap cleanup EXIT
dpkg-deb -x "$deb" "$files"
desktop-file-validate "$files"/usr/share/applications/fx4-editor.desktop
echo "desktop-file-validate: fx4-editor.desktop ok"
appstreamcli validate --no-net --strict --pedantic "$files"/usr/share/metainfo/*.metainfo.xml
for program in "$files"/usr/bin/*; do
  if readelf -d -W "$program" | grep -E '\((RPATH|RUNPATH)\)'; then
    echo "check-package: ${program#"$files"} carries a library search path"
    exit 1
  fi
done
echo "no RPATH or RUNPATH in: $(cd "$files"/usr/bin && echo *)"

echo "== installed on a clean Debian 12"
if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/fx4.deb"
# The clean root is kept between runs: take out what an earlier run installed, so this package's
# files are the ones checked even when its version is the same.
chroot "$root" sh -c 'dpkg --purge fx4-editor >/dev/null 2>&1; apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/fx4.deb desktop-file-utils man-db bash-completion >/dev/null'

echo "== installed files"
chroot "$root" dpkg -L fx4-editor | grep -E 'bin/|\.desktop|icons|man1|completions|metainfo|doc/'
echo "== declared dependencies"
chroot "$root" dpkg-query -W -f='${Depends}\n' fx4-editor
echo "== fx4ctl --version"
got=$(chroot "$root" fx4ctl --version)
echo "$got"
[ "$got" = "fx4ctl $version" ] || { echo "check-package: expected 'fx4ctl $version'"; exit 1; }
echo "== manual pages"
for program in fx4-editor fx4-sim fx4ctl; do
  chroot "$root" env MANWIDTH=80 man -P cat "$program" | sed -n '1,4p'
done
echo "== bash completion"
got=$(chroot "$root" bash -c 'source /usr/share/bash-completion/bash_completion
  _completion_loader fx4ctl
  COMP_WORDS=(fx4ctl preset recall ""); COMP_CWORD=3
  _fx4ctl fx4ctl "" recall
  echo "${COMPREPLY[*]}"')
echo "fx4ctl preset recall <Tab>: $got"
[ "${got%% *}" = F01 ] || { echo "check-package: completion did not offer the slots"; exit 1; }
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
echo "check-package: ok ($deb: lintian, desktop-file-validate, appstreamcli; on a clean Debian 12)"
