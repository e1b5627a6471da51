#!/usr/bin/env bash
# Builds the release preset and runs every benchmark once: each Google Benchmark binary under
# build/release/bench (their JSON goes to build/release/bench-results/), the whole-process
# figures scripts in bench/, and prints a Markdown table of all figures with the date and the
# machine, ready for the README.
# Usage: tools/bench.sh [REGEX]   (only the benchmarks whose name matches)
# The figures are only as quiet as the machine: run it when nothing else is building.
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-.}
./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -- -j "${BANKSHOT_JOBS:-8}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
results=build/release/bench-results
rm -rf "$results"
mkdir -p "$results"

while IFS= read -r binary; do
  name=$(basename "$binary")
  echo "== $name"
  "$binary" --benchmark_filter="$filter" --benchmark_out="$results/$name.json" \
    --benchmark_out_format=json
done < <(find build/release/bench -type f -executable -name '*_bench' | sort)

# Scripts that measure whole processes in their own way print their figures as text.
while IFS= read -r script; do
  echo "== $script"
  "$script" build/release | tee "$results/$(basename "$script" .sh).txt"
done < <(find bench -type f -name '*.sh' -executable | sort)

python3 tools/bench_table.py "$results"
