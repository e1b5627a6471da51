#!/bin/sh
# Records the regression replays in tests/replays again, with the hash of each one's final state
# beside it. Run after a deliberate change to the game, which makes the old ones go another way.
# Usage: tools/record_replays.sh [path to the bankshot binary]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/bankshot}
out=$root/tests/replays
record() {  # name, then the autoplay run's flags
  name=$1
  shift
  work=$(mktemp -d)
  "$bin" --headless --no-render --autoplay --quiet --data-dir "$work/data" \
    --record "$out/$name.replay.json" --dump-state "$work/dump.json" "$@" > /dev/null
  sed -n 's/.*"hash": "\([0-9a-f]*\)".*/\1/p' "$work/dump.json" > "$out/$name.hash"
  rm -rf "$work"
  echo "$name: $(cat "$out/$name.hash")"
}
record first-games-iphone-x --device iphone-x --seed 5 --games 2 --max-score 8
record turned-hoops-pixel-7 --device pixel-7 --seed 2 --games 1 --max-score 16
record moving-heights-moto-e --device moto-e --seed 3 --games 1 --max-score 20
