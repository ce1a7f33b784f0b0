#!/usr/bin/env bash
# Installs what is missing and builds the project (preset "default", or the one given: asan, tsan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
