#!/usr/bin/env bash
# Pictures of every page of the editor on line with fx4-sim, on a virtual screen of each size, in
# both languages and at double scale. scripts/screenshots.sh [OUTDIR]  (default: build/screenshots)
# Needs a built tree (scripts/build.sh) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
test_ui="$(pwd)/build/bin/test_ui"
shoot() {  # WIDTHxHEIGHT LANG SCALE
  local size=$1 lang=$2 scale=$3
  local tag="${size}-${lang}"
  [ "$scale" != 1 ] && tag="${tag}-${scale}x"
  FX4_SCREENSHOT_DIR="$out" FX4_SCREENSHOT_TAG="$tag" FX4_SCREENSHOT_LANG="$lang" \
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    xvfb-run -a -s "-screen 0 ${size}x24" "$test_ui" --gtest_filter=Screenshots.PagesOnLine >/dev/null
  echo "screenshots: $tag"
}
for size in 1366x768 1280x720; do
  for lang in en zh; do
    shoot "$size" "$lang" 1
  done
done
shoot 2732x1536 en 2
echo "screenshots in $out"
