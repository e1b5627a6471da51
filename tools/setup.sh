#!/usr/bin/env bash
# Installs the Debian packages Bankshot needs to build, test and run. Safe to run again:
# it only calls apt when something is missing. With --fuzz it adds clang and its runtime
# (libFuzzer and the sanitizers) for the fuzz targets; nothing else needs them.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libstb-dev libcli11-dev libtweeny-dev libglm-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  time valgrind  # the benchmarks' whole-process figures and instruction counts
  xvfb xauth  # xvfb-run, the virtual display the README offers for playing without one
  fonts-dejavu-core
  python3  # tools/bench.sh's table of figures
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
