#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a while.
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      (default: 60 seconds, every target)
# Every target starts from the real plugins of the corpus, whole (the input may be as long as
# the largest of them), and from a few seeds of its own. Findings are written to
# build/fuzz/findings/<target>/; the growing corpus is kept in build/fuzz/corpus/<target>/ so
# that later runs start where earlier ones stopped. FUZZ_JOBS limits the build (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(split dictionary cycle texts tsv script dictBuild recovery)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-2}"

plugins=../shared/corpus/plugins
work=build/fuzz
longest=1048576
if [ -d "$plugins" ]; then
  for plugin in "$plugins"/*; do
    size=$(stat -c %s "$plugin")
    [ "$size" -le "$longest" ] || longest=$size
  done
fi
for target in "${targets[@]}"; do
  corpus=$work/corpus/$target
  findings=$work/findings/$target
  mkdir -p "$corpus" "$findings"
  case "$target" in
  dictionary | recovery)
    printf '\x04\0\0\0FFFF\x04\0\0\0FFFF' > "$corpus/seed-placeholder.dat"
    printf '\x03\0\0\0Cup\x05\0\0\0Tasse\x05\0\0\0Tasse\x03\0\0\0Bol\x02\0\0' > "$corpus/seed-cut.dat"
    printf '\x04\0\0\0ab\0c\0\0\0\0\x03\0\0\0key' > "$corpus/seed-zero.dat"
    ;;
  tsv)
    printf 'tab\trecord\tnom_vf\n16\t1\tTasse\n0\t3\tBal"mora\n5\t2\tBon\tjour\n' > "$corpus/seed-edits.tsv"
    printf 'nom_vo\tnom_vf\nCup\tTasse\nSh\\0ield\tBouclier\\n\n' > "$corpus/seed-pairs.tsv"
    printf 'key\tvo\tvf\nbk_a\tThe <BR>\tLe <BR>\n' > "$corpus/seed-triples.tsv"
    ;;
  texts)
    # The first byte chooses the reader: even, a localisation file; odd, a Lua table.
    printf '\0a: "{n, plural, one {# day} other {# days}}"\nb: |\n  two\n  lines\n' > "$corpus/seed-yaml"
    printf '\1return { a = "x %%s", b = { ["c.d"] = [[long\nstring]] } }' > "$corpus/seed-lua"
    printf '\1local t = {} for i = 1, 10 do t["k" .. i] = "v" end return t' > "$corpus/seed-loop"
    ;;
  script)
    printf 'Begin s\r\nMessageBox "Hi" "Ok"\r\n"fg"->Say "a.mp3" "Hello"\r\nAddTopic "rumors"\r\nEnd\r\n' > "$corpus/seed-script.txt"
    ;;
  esac
  if [ -d "$plugins" ]; then
    cp -n "$plugins"/* "$corpus/" 2>/dev/null || true
  fi
  echo "== fuzz_$target for ${seconds}s"
  "$work/bin/fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len="$longest" \
    -rss_limit_mb=4096 -timeout=60 -artifact_prefix="$findings/" -print_final_stats=1 2>&1 |
    tail -n 12
done
