#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the debug configuration with the
# sanitizers (warnings are errors there), runs every test; then builds the browser build and runs
# its end-to-end test on Debian's chromium (tools/web.sh --test).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh --web
./tools/format.sh --check
preset=${BANKSHOT_TEST_PRESET:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
./tools/web.sh --test
