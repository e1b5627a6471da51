#!/usr/bin/env bash
# Formats every C++ file of the repository as .clang-format says. With --check it changes nothing
# and fails, naming the files, when any file is not formatted (the test command runs it so).
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find engine src tests bench tools -name '*.cpp' -o -name '*.h' | sort)
fi
if [ "${1:-}" = "--check" ]; then
  if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
    echo "error: these files are not formatted; run ./tools/format.sh to format them:" >&2
    for f in "${files[@]}"; do
      clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "  $f" >&2
    done
    exit 1
  fi
else
  clang-format -i "${files[@]}"
fi
