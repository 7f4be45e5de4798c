#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for the given number of seconds,
# starting from its seed corpus in fuzz/corpus/. The corpus grows in a copy under
# build/fuzz, so the repository stays untouched. Fails on the first crash, leak or timeout;
# the input that caused it is left in build/fuzz/artifacts/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ "$#" -ne 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS" >&2
  exit 2
fi
SECONDS_PER_TARGET="$1"

cd "$VORLIN_ROOT"
configure_and_build fuzz

BUILD_DIR="$VORLIN_ROOT/build/fuzz"
mkdir -p "$BUILD_DIR/artifacts"
found=0
for fuzzer in "$BUILD_DIR"/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  found=1
  name="$(basename "$fuzzer")"
  seeds="$VORLIN_ROOT/fuzz/corpus/${name%_fuzzer}"
  corpus="$BUILD_DIR/corpus/$name"
  mkdir -p "$corpus"
  if [ -d "$seeds" ]; then
    cp -r "$seeds"/. "$corpus"/
  fi
  options=(-max_total_time="$SECONDS_PER_TARGET" -max_len=8192 -timeout=10
           -artifact_prefix="$BUILD_DIR/artifacts/$name-" -print_final_stats=1)
  if [ -f "$VORLIN_ROOT/fuzz/$name.dict" ]; then
    options+=(-dict="$VORLIN_ROOT/fuzz/$name.dict")
  fi
  echo "== $name for ${SECONDS_PER_TARGET}s"
  "$fuzzer" "${options[@]}" "$corpus"
done

if [ "$found" -eq 0 ]; then
  echo "no fuzz targets in $BUILD_DIR/fuzz" >&2
  exit 1
fi
