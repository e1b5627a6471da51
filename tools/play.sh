#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/bankshot "$@"
