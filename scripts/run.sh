#!/usr/bin/env bash
# Sets up, builds and starts Tradorel (optimised build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/bin/tradorel ]; then
  exec build/release/bin/tradorel "$@"
fi
exec build/release/bin/tradorel-cli --help
