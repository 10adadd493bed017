#!/usr/bin/env bash
# Times the whole cycle of `tradorel-cli translate` (load, translate, save) on the generated
# 100,000-record plugin against a durable copy of the same file (what any safe save must do:
# copy to a temporary file beside the target, sync it, rename it over the existing target, sync
# the folder), and prints the ratios of their wall and CPU times. A plain `cp` is timed too.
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
# The durable copy, with the coreutils a shell script has: `sync FILE` syncs that file, and a
# folder's sync makes the rename last.
cat > "$work/durable-copy.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -euo pipefail
cp "$1" "$2.tmp"
sync "$2.tmp"
mv -f "$2.tmp" "$2"
sync "$(dirname "$2")"
SCRIPT
chmod +x "$work/durable-copy.sh"
cp "$work/big.esp" "$work/durable.esp" # the copy always replaces an existing file
durable=("$work/durable-copy.sh" "$work/big.esp" "$work/durable.esp")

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
    --command-name "durable copy" "$(quote "${durable[@]}")" \
    --command-name cp "$(quote "${copy[@]}")"
  exit 0
fi

# Median, min and max of the wall times of RUNS runs, in milliseconds, after one warm-up run,
# then the median CPU time (user + system, children included).
median_ms() {
  local times=() cpus=() start end before after me=$BASHPID
  "${restore[@]}"
  "$@" > /dev/null 2>&1
  for ((i = 0; i < runs; i++)); do
    "${restore[@]}"
    before=$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$me/stat)
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    after=$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$me/stat)
    times+=($(((end - start) / 1000)))
    cpus+=($(((after - before) * 1000000 / $(getconf CLK_TCK))))
  done
  local wall cpu
  wall=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%.1f (min %.1f, max %.1f)", m / 1000, t[1] / 1000, t[NR] / 1000 }')
  cpu=$(printf '%s\n' "${cpus[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%.1f", m / 1000 }')
  echo "$wall cpu $cpu"
}

translate_ms=$(median_ms "${translate[@]}")
durable_ms=$(median_ms "${durable[@]}")
copy_ms=$(median_ms "${copy[@]}")
echo "plugin: $(stat -c %s "$work/big.esp") bytes, $records records; median of $runs runs"
echo "machine load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "tradorel-cli translate: $translate_ms ms"
echo "durable copy:           $durable_ms ms"
echo "cp:                     $copy_ms ms"
peak_kb=$(
  "${restore[@]}"
  /usr/bin/env time -f %M "${translate[@]}" 2>&1 > /dev/null | tail -n 1
)
input_kb=$(stat -c %s "$work/big.esp" "$work"/home/data/*.dat "$work"/home/dataextra/*.dat | awk '{ s += $1 } END { print s / 1024 }')
awk -v p="$peak_kb" -v i="$input_kb" \
  'BEGIN { printf "peak memory: %.1f MB for %.1f MB of input (%.2fx)\n", p / 1024, i / 1024, p / i }'
wall_of() { echo "${1%% *}"; }
cpu_of() { echo "${1##* }"; }
awk -v t="$(wall_of "$translate_ms")" -v d="$(wall_of "$durable_ms")" -v c="$(wall_of "$copy_ms")" \
  -v tc="$(cpu_of "$translate_ms")" -v dc="$(cpu_of "$durable_ms")" 'BEGIN {
    printf "ratio translate / durable copy: wall %.2f, cpu %.2f\n", t / d, (dc > 0 ? tc / dc : 0)
    printf "ratio translate / cp: %.2f\n", t / c }'
