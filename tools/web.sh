#!/usr/bin/env bash
# The browser build: installs what it needs (tools/setup.sh --web: emscripten, chromium, the
# libraries built once from Debian's source packages), builds the game with the web preset into
# build/web/, and with --serve serves that folder on 127.0.0.1 (port 8080, or --port N).
# With --test it runs the browser end-to-end test on Debian's chromium instead.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
test=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --test) test=1 ;;
    --port)
      port=${2:?--port needs a number}
      shift
      ;;
    *)
      echo "usage: tools/web.sh [--serve [--port N]] [--test]" >&2
      exit 2
      ;;
  esac
  shift
done
./tools/setup.sh --web
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web
if [ "$test" -eq 1 ]; then
  exec node --test --test-concurrency=1 tests/web/
fi
if [ "$serve" -eq 1 ]; then
  exec python3 tools/web/serve.py --port "$port"
fi
echo "The browser build is in build/web/; tools/web.sh --serve serves it on 127.0.0.1:$port"
