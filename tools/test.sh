#!/usr/bin/env bash
# Installs what is missing, builds the debug configuration with the sanitizers, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
preset=${BANKSHOT_TEST_PRESET:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
