#!/usr/bin/env bash
# Whole-process figures of the release build, for what a player feels and the device pays:
#   start-up: wall time of `bankshot --headless --frames 1` (process start to the first drawn
#             intro frame, plus the exit), the median of RUNS runs;
#   memory:   peak resident size of a headless run without drawing of FRAMES frames.
# Usage: bench/game/process_figures.sh [BUILD_DIR]   (default build/release)
# Environment: RUNS (default 11), FRAMES (default 6000, 100 s of play at 60 frames a second).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
game="$build/bankshot"
runs=${RUNS:-11}
frames=${FRAMES:-6000}
[[ -x $game ]] || { echo "no $game: build the release first" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.time"' EXIT

times=()
for ((i = 0; i < runs; i++)); do
  rm -rf "${data:?}"/*
  /usr/bin/time -f %e -o "$data.time" "$game" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
  times+=("$(tail -1 "$data.time")")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "start-up to the first drawn frame and exit: median ${median} s of ${runs} runs (all: $(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' '))"

rm -rf "${data:?}"/*
/usr/bin/time -f %M -o "$data.time" "$game" --headless --no-render --frames "$frames" \
  --data-dir "$data" >/dev/null 2>&1
peak=$(tail -1 "$data.time")
echo "peak memory of ${frames} frames without drawing: ${peak} KB"
