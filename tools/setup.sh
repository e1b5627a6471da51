#!/usr/bin/env bash
# Installs the Debian packages Bankshot needs to build, test and run. Safe to run again:
# it only calls apt when something is missing. With --fuzz it adds clang and its runtime
# (libFuzzer and the sanitizers) for the fuzz targets; nothing else needs them. With --web it
# adds what the browser build needs: Debian's emscripten and chromium, the source packages of the
# libraries (built once for the browser into a cached prefix, tools/web/build_deps.sh) and the
# browser test's npm packages (tests/web).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libstb-dev libcli11-dev libtweeny-dev libglm-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  time valgrind  # the benchmarks' whole-process figures and instruction counts
  util-linux  # taskset, which pins a benchmark to one core
  xvfb xauth  # xvfb-run, the virtual display the README offers for playing without one
  fonts-dejavu-core fonts-league-spartan  # body text; titles and numbers
  python3  # tools/bench.sh's table of figures
)
web=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --web)
      web=1
      packages+=(emscripten chromium dpkg-dev nodejs)
      ;;
    *)
      echo "usage: tools/setup.sh [--fuzz] [--web]" >&2
      exit 2
      ;;
  esac
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "error: root or sudo is needed for: $*" >&2
    exit 1
  fi
}

# The browser build compiles the libraries from Debian's own source packages: apt needs a
# source entry for the archive it installs from. True when apt's lists must be read again.
web_sources() {
  local list=/etc/apt/sources.list.d/bankshot-web-src.sources
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return 1; fi
  [ -f "$list" ] && return 0
  echo "Adding a source entry for Debian's archive ($list)"
  as_root tee "$list" >/dev/null <<'EOF_SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF_SOURCES
  return 0
}

finish_web() {
  [ "$web" -eq 1 ] || return 0
  cd "$(dirname "$0")/.."
  ./tools/web/build_deps.sh
  if ! command -v npm >/dev/null 2>&1; then
    echo "error: npm is missing (it comes with Node.js); the browser test needs it" >&2
    exit 1
  fi
  if [ ! -d tests/web/node_modules/playwright-core ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    # The browser is Debian's chromium: playwright-core downloads none.
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

added_sources=0
if [ "$web" -eq 1 ] && web_sources; then added_sources=1; fi

if [ ${#missing[@]} -eq 0 ] && [ "$added_sources" -eq 0 ]; then
  finish_web
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
finish_web
