#!/usr/bin/env bash
# Times the whole cycle of `tradorel-cli translate` (load, translate, save) on the generated
# 100,000-record plugin against copying the same file with `cp`, and prints the ratio.
#
#   bench/cycle.sh [BUILD_DIR]        (default: build/release)
#
# Environment: RECORDS (100000), SEED (42), RUNS (10), MASTER (1: the same plugin marked a
# master, translated with --allow-master; keep its WORK apart), WORK (a folder to keep the data in;
# default: a temporary folder removed at the end). Uses hyperfine when installed, otherwise a
# loop timed with `date +%s%N`. The external database is restored before every run, since each
# save rebuilds it.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
bin=$build/bin
records=${RECORDS:-100000}
seed=${SEED:-42}
runs=${RUNS:-10}
master_options=()
translate_options=()
if [[ ${MASTER:-0} == 1 ]]; then
  master_options=(--master)
  translate_options=(--allow-master)
fi

for program in tradorel-cli tradorel-gen; do
  if [[ ! -x $bin/$program ]]; then
    echo "cycle.sh: $bin/$program is missing; build the targets tradorel-cli and tradorel-gen" >&2
    exit 2
  fi
done

if [[ -n ${WORK:-} ]]; then
  work=$WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
if [[ ! -f $work/big.esp ]]; then
  "$bin/tradorel-gen" --records "$records" --seed "$seed" "${master_options[@]}" --out "$work" >&2
fi
if [[ ! -f $work/Extradata.pristine ]]; then
  cp "$work/home/dataextra/Extradata.dat" "$work/Extradata.pristine"
fi

restore=(cp "$work/Extradata.pristine" "$work/home/dataextra/Extradata.dat")
translate=("$bin/tradorel-cli" translate "$work/big.esp" -o "$work/out.esp" --home "$work/home"
  "${translate_options[@]}")
copy=(cp "$work/big.esp" "$work/x.esp")

# One checked run first: the cycle must succeed for its time to mean anything.
"${restore[@]}"
if ! "${translate[@]}" 2> "$work/translate.log"; then
  echo "cycle.sh: tradorel-cli translate failed:" >&2
  cat "$work/translate.log" >&2
  exit 1
fi
echo "translate: $(tail -n 1 "$work/translate.log")" >&2

quote() { printf '%q ' "$@"; }

if command -v hyperfine > /dev/null; then
  hyperfine --warmup 1 --runs "$runs" --prepare "$(quote "${restore[@]}")" \
    --command-name translate "$(quote "${translate[@]}")" \
    --command-name cp "$(quote "${copy[@]}")"
  exit 0
fi

# Median, min and max of the wall times of RUNS runs, in milliseconds, after one warm-up run.
median_ms() {
  local times=() start end
  "${restore[@]}"
  "$@" > /dev/null 2>&1
  for ((i = 0; i < runs; i++)); do
    "${restore[@]}"
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%.1f (min %.1f, max %.1f)\n", m / 1000, t[1] / 1000, t[NR] / 1000 }'
}

translate_ms=$(median_ms "${translate[@]}")
copy_ms=$(median_ms "${copy[@]}")
echo "plugin: $(stat -c %s "$work/big.esp") bytes, $records records; median of $runs runs"
echo "tradorel-cli translate: $translate_ms ms"
echo "cp:                     $copy_ms ms"
peak_kb=$(
  "${restore[@]}"
  /usr/bin/env time -f %M "${translate[@]}" 2>&1 > /dev/null | tail -n 1
)
input_kb=$(stat -c %s "$work/big.esp" "$work"/home/data/*.dat "$work"/home/dataextra/*.dat | awk '{ s += $1 } END { print s / 1024 }')
awk -v p="$peak_kb" -v i="$input_kb" \
  'BEGIN { printf "peak memory: %.1f MB for %.1f MB of input (%.2fx)\n", p / 1024, i / 1024, p / i }' 
awk -v t="${translate_ms%% *}" -v c="${copy_ms%% *}" 'BEGIN { printf "ratio translate / cp: %.2f\n", t / c }'
