#!/usr/bin/env bash
# Draws the game headless on every phone profile and writes one PNG per profile.
# Usage: tools/screenshots.sh [OUT_DIR] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
build=${2:-build/release}
mkdir -p "$out"
for device in $("$build/bankshot" --list-devices | awk '{print $1}'); do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bankshot" --headless \
    --device "$device" --frames 30 --screenshot "$out/$device.png"
  echo "$out/$device.png"
done
