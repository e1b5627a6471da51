#!/usr/bin/env bash
# Installs what is missing, builds the game (the release, without tests and benchmarks) and starts
# it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target bankshot
exec ./build/release/bankshot "$@"
