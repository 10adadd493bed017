#!/usr/bin/env bash
# Formats every C++ file of the project with the committed .clang-format, or, with --check,
# fails listing the files that differ from it (what CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
