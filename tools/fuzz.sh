#!/usr/bin/env bash
# Builds a libFuzzer target with clang (the "fuzz" preset) and runs it for a while on its corpus.
# Usage: tools/fuzz.sh save_file|script|replay [SECONDS] [extra libFuzzer flags...]
#   save_file  reading the player record from the save file's bytes
#   script     the automation interface's script reader
#   replay     the replay file's reader
# New inputs that widen the coverage go to build/fuzz/corpus/TARGET (the seeds in
# tools/fuzz/corpus/TARGET stay as they are); a crash is written to build/fuzz/crash-* and the
# script exits non-zero. Turn a crash into a case of the unit tests' tables before fixing it.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
case "$target" in
  save_file | script | replay) ;;
  *)
    echo "usage: tools/fuzz.sh save_file|script|replay [SECONDS] [libFuzzer flags...]" >&2
    exit 2
    ;;
esac
if [ "$target" = script ] && [ ! -f src/automation/script.h ]; then
  echo "error: this tree has no automation script reader (src/automation/script.h) to fuzz" >&2
  exit 2
fi
./tools/setup.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${target}_fuzz" -- -j "${BANKSHOT_JOBS:-8}"
work=build/fuzz/corpus/$target
mkdir -p "$work"
dict=()
if [ -f "tools/fuzz/$target.dict" ]; then dict=(-dict="$PWD/tools/fuzz/$target.dict"); fi
cd build/fuzz
# Inputs up to 256 KiB: nesting tens of thousands deep, which the readers must refuse, needs the
# room (libFuzzer's own default stops at 4 KiB). A -max_len of the caller's comes later and wins.
exec "./tools/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -max_len=262144 -artifact_prefix="$PWD/" "${dict[@]}" "$@" "corpus/$target" "../../tools/fuzz/corpus/$target"
