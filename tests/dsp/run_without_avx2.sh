#!/usr/bin/env bash
# Runs the response tests on an emulated processor without AVX2 and FMA (QEMU user mode, Nehalem):
# the dispatch must pick the generic variant, every test must pass, and no 256-bit instruction may be
# translated anywhere in the process.
#   run_without_avx2.sh QEMU_X86_64 TEST_BINARY
set -euo pipefail
qemu=$1
binary=$2
out=$(mktemp)
asm=$(mktemp)
trap 'rm -f "$out" "$asm"' EXIT

if ! "$qemu" -cpu Nehalem -d in_asm -D "$asm" "$binary" >"$out" 2>&1; then
  cat "$out"
  exit 1
fi
grep -E '^processor:|PASSED|FAILED' "$out"
if ! grep -q 'variant in use: generic' "$out"; then
  echo "the generic variant is not the one in use"
  exit 1
fi
if grep -q 'ymm' "$asm"; then
  echo "256-bit instructions were executed:"
  grep -m 5 'ymm' "$asm"
  exit 1
fi
echo "no 256-bit instruction executed"
