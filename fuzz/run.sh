#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a while.
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      (default: 60 seconds, every target)
# Findings are written to build/fuzz/findings/<target>/; the growing corpus is kept in
# build/fuzz/corpus/<target>/ so that later runs start where earlier ones stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(split dictionary cycle texts)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

plugins=../shared/corpus/plugins
work=build/fuzz
for target in "${targets[@]}"; do
  corpus=$work/corpus/$target
  findings=$work/findings/$target
  mkdir -p "$corpus" "$findings"
  if [ "$target" = dictionary ]; then
    printf '\x04\0\0\0FFFF\x04\0\0\0FFFF' > "$corpus/seed-placeholder.dat"
    printf '\x03\0\0\0Cup\x05\0\0\0Tasse\x05\0\0\0Tasse\x03\0\0\0Bol\x02\0\0' > "$corpus/seed-cut.dat"
    printf '\x04\0\0\0ab\0c\0\0\0\0\x03\0\0\0key' > "$corpus/seed-zero.dat"
  elif [ "$target" = texts ]; then
    # The first byte chooses the reader: even, a localisation file; odd, a Lua table.
    printf '\0a: "{n, plural, one {# day} other {# days}}"\nb: |\n  two\n  lines\n' > "$corpus/seed-yaml"
    printf '\1return { a = "x %%s", b = { ["c.d"] = [[long\nstring]] } }' > "$corpus/seed-lua"
    printf '\1local t = {} for i = 1, 10 do t["k" .. i] = "v" end return t' > "$corpus/seed-loop"
  elif [ -d "$plugins" ]; then
    cp -n "$plugins"/* "$corpus/" 2>/dev/null || true
  fi
  echo "== fuzz_$target for ${seconds}s"
  "$work/bin/fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
    -timeout=20 -artifact_prefix="$findings/" -print_final_stats=1 2>&1 | tail -n 12
done
