#!/usr/bin/env bash
# Sets up, builds and runs every test (debug build with AddressSanitizer and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
export QT_QPA_PLATFORM=offscreen
ctest --preset dev --parallel "$(nproc)"
