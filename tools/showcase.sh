#!/usr/bin/env bash
# Draws the game's telling moments headless on one phone profile, each from a fresh record and a
# fixed seed: intro.png, chooser.png (the ball chooser on the intro, moved to its second ball),
# tutorial.png (the first game's overlay, the hand mid-sweep), swish.png and gem.png (just after
# the built-in player's first swish and first gem), end-new-best.png (the end window of a first
# game that scored). Every wait is bounded: a moment that never comes fails the run, naming it.
# Usage: tools/showcase.sh PROFILE OUT_DIR [BUILD_DIR]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 PROFILE OUT_DIR [BUILD_DIR]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
device=$1
mkdir -p "$2"
out=$(cd "$2" && pwd)
pictures=(intro tutorial swish gem end-new-best chooser)
for picture in "${pictures[@]}"; do rm -f "$out/$picture.png"; done
build=${3:-$root/build/release}
if [[ ! -x "$build/bankshot" ]]; then
  (cd "$root" && cmake --preset release && cmake --build --preset release -j4)
fi
seed=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: a script (steps as JSON) in a data folder of its own, then the run's extra flags.
shoot() {
  local name=$1 steps=$2
  shift 2
  mkdir -p "$work/$name"
  printf '%s\n' "$steps" >"$work/$name/script.json"
  if ! (cd "$out" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bankshot" \
    --headless --device "$device" --seed "$seed" --data-dir "$work/$name/data" \
    --script "$work/$name/script.json" "$@" >"$work/$name/stdout"); then
    echo "showcase: the $name run failed (see above)" >&2
    exit 1
  fi
}

shoot intro '[
  {"until": "state:Intro", "timeout": 2}, {"wait": 1}, {"screenshot": "intro.png"},
  {"tap_page": 1}, {"wait": 1}, {"screenshot": "chooser.png"}]'

# The hand starts at one side as the overlay shows and crosses in 1.2 s.
shoot tutorial '[
  {"until": "state:Intro", "timeout": 2}, {"wait": 0.6}, {"press": "PlayButton"},
  {"until": "instructions:Showing", "timeout": 6}, {"wait": 0.6},
  {"screenshot": "tutorial.png"}]'

# The built-in player plays game after game. A basket counts as the ball reaches the net's foot:
# one frame later it is still in the mesh. A gem's burst has spread a little four frames on.
shoot moments '[
  {"until": "basket:swish", "timeout": 120}, {"frames": 1}, {"screenshot": "swish.png"},
  {"until": "gem:taken", "timeout": 300}, {"frames": 4}, {"screenshot": "gem.png"}]' \
  --autoplay --quiet

# One game, let go at 5 points, so it ends on a new best; the window is given time to come in.
shoot end '[
  {"until": "score:1", "timeout": 60}, {"until": "state:End", "timeout": 120}, {"wait": 1.5},
  {"screenshot": "end-new-best.png"}]' \
  --autoplay --quiet --games 1 --max-score 5

for picture in "${pictures[@]}"; do
  if [[ ! -s "$out/$picture.png" ]]; then
    echo "showcase: $out/$picture.png was not written" >&2
    exit 1
  fi
  echo "$out/$picture.png"
done
