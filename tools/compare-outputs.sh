#!/usr/bin/env bash
# Runs two builds of tradorel-cli over the same plugins and homes and compares everything they
# give: standard output and error, exit codes, the saved plugins, the external database after
# each save. Use it to show that a change leaves every output as it was.
#
#   tools/compare-outputs.sh OLD_CLI NEW_CLI [PLUGIN...]
#   IGNORE="^l'en-tête" tools/compare-outputs.sh ...   (lines a change is meant to add)
#
# Without plugins: the corpus beside the sources and the example plugin. Each plugin runs
# against the example home (examples/home), copied afresh for each binary.
set -euo pipefail
cd "$(dirname "$0")/.."
OLDPWD_ROOT=$(pwd)
old_cli=$(realpath "$1")
new_cli=$(realpath "$2")
shift 2
plugins=("$@")
if [ ${#plugins[@]} -eq 0 ]; then
  plugins=(../shared/corpus/plugins/* examples/Gull_Rock.esp)
fi
for i in "${!plugins[@]}"; do
  plugins[$i]=$(realpath "${plugins[$i]}")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_all() { # CLI OUT
  local cli=$1 out=$2
  mkdir -p "$out"
  local i=0
  for plugin in "${plugins[@]}"; do
    i=$((i + 1))
    local home="$work/home-$(basename "$out")-$i"
    rm -rf "$home"
    cp -r "$OLDPWD_ROOT/examples/home" "$home"
    local tag
    tag="$i-$(basename "$plugin")"
    local runs=(
      "rows|rows $plugin"
      "check|check $plugin"
      "texts|texts $plugin"
      "translate|translate $plugin -o $out/$tag.plain.esp"
      "apply|translate $plugin --apply-texts -o $out/$tag.apply.esp"
      "link|translate $plugin --link-topics -o $out/$tag.link.esp"
      "all|translate $plugin --allow-master --apply-texts --link-topics -o $out/$tag.all.esp"
      "review|review $plugin -o $out/$tag.review.html"
    )
    for entry in "${runs[@]}"; do
      local name=${entry%%|*} words=${entry#*|}
      # shellcheck disable=SC2086
      (cd "$work" && "$cli" --home "$home" $words >"$out/$tag.$name.out" 2>"$out/$tag.$name.err"; echo $? >"$out/$tag.$name.code") || true
      sed -i "s|$out|OUT|g; s|$home|HOME|g" "$out/$tag.$name.err" "$out/$tag.$name.out"
      cp "$home/dataextra/Extradata.dat" "$out/$tag.$name.db" 2>/dev/null || true
    done
    if [ -f "$out/$tag.plain.esp" ]; then
      (cd "$work" && "$cli" --home "$home" texts "$out/$tag.plain.esp" >"$out/$tag.saved-texts.out" 2>&1) || true
      sed -i "s|$out|OUT|g; s|$home|HOME|g" "$out/$tag.saved-texts.out"
    fi
  done
}

run_all "$old_cli" "$work/old"
run_all "$new_cli" "$work/new"
# IGNORE: a regular expression of lines a change is meant to add (diff -I).
ignore=()
if [ -n "${IGNORE:-}" ]; then
  ignore=(-I "$IGNORE")
fi
if diff -r "${ignore[@]}" "$work/old" "$work/new" >"$work/diff.txt"; then
  echo "identical: ${#plugins[@]} plugins, $(find "$work/old" -type f | wc -l) outputs each"
else
  echo "files that differ:"
  diff -rq "${ignore[@]}" "$work/old" "$work/new" | sed "s|$work/old/||; s| and $work/new/.*||; s|^Files ||" || true
  echo "first differences:"
  head -60 "$work/diff.txt"
  echo "DIFFERENT (see above)"
  exit 1
fi
