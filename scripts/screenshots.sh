#!/usr/bin/env bash
# Pictures of every page of the editor on line with fx4-sim, on a virtual screen of each size, in
# both languages, at double scale and with the window given the whole screen (maximised).
# scripts/screenshots.sh [OUTDIR]  (default: build/screenshots)
# Needs a built tree (scripts/build.sh) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
test_ui="$(pwd)/build/bin/test_ui"
shoot() {  # WIDTHxHEIGHT LANG SCALE [max]
  local size=$1 lang=$2 scale=$3 max=${4:-}
  local tag="${size}-${lang}"
  [ "$scale" != 1 ] && tag="${tag}-${scale}x"
  [ -n "$max" ] && tag="${tag}-max"
  FX4_SCREENSHOT_DIR="$out" FX4_SCREENSHOT_TAG="$tag" FX4_SCREENSHOT_LANG="$lang" \
  FX4_SCREENSHOT_MAXIMISED="$([ -n "$max" ] && echo 1 || echo 0)" \
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    xvfb-run -a -s "-screen 0 ${size}x24" "$test_ui" --gtest_filter=Screenshots.PagesOnLine >/dev/null
  echo "screenshots: $tag"
}
for size in 1366x768 1280x720; do
  for lang in en zh; do
    shoot "$size" "$lang" 1
  done
done
for size in 1366x768 1280x720; do
  shoot "$size" en 1 max
done
shoot 2732x1536 en 2
echo "screenshots in $out"
