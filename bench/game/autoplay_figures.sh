#!/usr/bin/env bash
# Figures of the built-in player in the release build, headless without drawing:
#   speed:  wall microseconds a frame (the run's wall seconds over its frames) and its rounds and
#           baskets, for each number of games;
#   memory: peak resident size for each number of games, and what it gained a game from the
#           first count to each later one (flat: a few hundred bytes at most, the allocator's
#           own drift).
# Usage: bench/game/autoplay_figures.sh [BUILD_DIR]   (default build/release)
# Environment: GAMES (default "5 80 300"), SEED (default 1), CORE (pins the runs to that core).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
game="$build/bankshot"
counts=${GAMES:-5 80 300}
seed=${SEED:-1}
[[ -x $game ]] || { echo "no $game: build the release first" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
pin=()
[[ -n ${CORE:-} ]] && pin=(taskset -c "$CORE")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.time" "$data.out"' EXIT

first_games=""
first_peak=""
for games in $counts; do
  rm -rf "${data:?}"/*
  /usr/bin/time -f %M -o "$data.time" "${pin[@]}" "$game" --headless --no-render --autoplay \
    --games "$games" --seed "$seed" --quiet --data-dir "$data" >"$data.out" 2>/dev/null
  peak=$(tail -1 "$data.time")
  figures=$(grep '^{' "$data.out" | tail -1)
  read -r frames wall rounds baskets < <(python3 -c 'import json, sys
j = json.loads(sys.argv[1])
print(j["frames"], j["wall_seconds"], j["rounds"], j["baskets"])' "$figures")
  per_frame=$(python3 -c "print(f'{1e6 * $wall / $frames:.1f}')")
  line="$games games: $frames frames, $per_frame µs a frame, $baskets of $rounds rounds scored, peak $peak KB"
  if [[ -z $first_games ]]; then
    first_games=$games
    first_peak=$peak
  else
    gain=$(python3 -c "print(f'{1024 * ($peak - $first_peak) / ($games - $first_games):.0f}')")
    line+=", $gain bytes a game since $first_games games"
  fi
  echo "$line"
done
