#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the debug configuration with the
# sanitizers (warnings are errors there), runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/format.sh --check
preset=${BANKSHOT_TEST_PRESET:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
