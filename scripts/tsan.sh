#!/usr/bin/env bash
# Builds the core's and the command line's tests with ThreadSanitizer and runs them: the load
# and the save walk the records on two threads. Expects scripts/setup.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tsan >/dev/null
targets=(format_tests dictionary_tests translation_tests app_tests cli_tests)
cmake --build --preset tsan --target "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
for target in "${targets[@]}"; do
  build/tsan/bin/"$target" --gtest_brief=1
done
