#!/usr/bin/env bash
# Installs what is missing, builds, starts the unit simulator on a pseudo-terminal and runs the
# editor against it. Closing the editor stops the simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
bin=build/bin
fifo=$(mktemp -u); mkfifo "$fifo"
"$bin/fx4-sim" "$@" >"$fifo" &
sim=$!
trap 'kill $sim 2>/dev/null || true; wait $sim 2>/dev/null || true; rm -f "$fifo"' EXIT
exec 3<"$fifo"
read -r device <&3
echo "fx4-sim listens on $device"
cat <&3 >/dev/null &
if [ -x "$bin/fx4-editor" ]; then
  "$bin/fx4-editor" --port "$device"
else
  echo "fx4-editor is not built yet; the simulator runs until Ctrl-C"
  wait $sim
fi
