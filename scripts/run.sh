#!/usr/bin/env bash
# Sets up, builds and starts Tradorel (optimised build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
# Only the two programs and what they link: the tests and benchmarks are scripts/test.sh's.
cmake --build --preset release --target tradorel tradorel-cli
if [ -x build/release/bin/tradorel ]; then
  exec build/release/bin/tradorel "$@"
fi
exec build/release/bin/tradorel-cli --help
