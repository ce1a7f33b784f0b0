#!/usr/bin/env bash
# Development check of the editor's accessibility: starts fx4-sim and the editor (in English, as on
# a first start) on a virtual screen with its own D-Bus session and AT-SPI bus, waits until it is on
# line, prints the AT-SPI tree, then opens the secondary windows through AT-SPI actions and prints
# theirs, and lists the controls a screen reader would find without a name (scripts/atspi-dump.py).
# scripts/atspi-dump.sh [OUT.txt]  Exits 1 when a control has no name. Needs xvfb-run,
# dbus-run-session, at-spi2-core and python3-dbus; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/atspi-tree.txt}"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
status=0
XDG_CONFIG_HOME="$config" LANG=en_US.UTF-8 LC_ALL= \
xvfb-run -a -s "-screen 0 1366x768x24" dbus-run-session -- bash -c '
  set -e
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  fifo=$(mktemp -u); mkfifo "$fifo"
  build/bin/fx4-sim >"$fifo" & sim=$!
  exec 3<"$fifo"; read -r device <&3; cat <&3 >/dev/null &
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb build/bin/fx4-editor --port "$device" & editor=$!
  sleep 8
  status=0
  /usr/bin/python3 scripts/atspi-dump.py --open-windows > "$0" || status=$?
  kill $editor; wait $editor || true
  kill $sim $launcher 2>/dev/null || true; rm -f "$fifo"
  exit $status
' "$out" || status=$?
echo "AT-SPI tree in $out ($(grep -c . "$out") lines)"
grep "^# [0-9]* interactive" "$out" || true
exit $status
