#!/usr/bin/env bash
# Translates a master with every name changed by hand (its Nom VO cut and " vf" appended) and
# compares what OpenMW's esmtool reads in the master before and after: the same records, in the
# same order, with only names, and the IDs of renamed topics, differing.
#
#   tools/esmtool-records.sh ESMTOOL TRADOREL_CLI MASTER.esm
#
# esmtool comes with Debian's openmw-cs package (/usr/games/esmtool). Prints the counts of
# records read and of differing lines by kind; exits 1 when the record lists differ otherwise.
set -euo pipefail

esmtool=$1
cli=$2
master=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/data" "$work/home/dataextra" "$work/fr"
name=$(basename "$master")

"$cli" --home "$work/home" rows "$master" > "$work/rows.tsv"
# tab, marker, id, nom_vo, nom_vf, record: every named row gets a French name of its own.
awk -F'\t' 'NR == 1 { print "tab\trecord\tnom_vf"; next }
  $2 != "N" && $4 != "" && index($4, "\\") == 0 {
    limit = ($1 <= 2) ? 63 : 31
    print $1 "\t" $6 "\t" substr($4, 1, limit - 3) " vf"
  }' "$work/rows.tsv" > "$work/edits.tsv"
"$cli" --home "$work/home" translate "$master" --allow-master --edits "$work/edits.tsv" \
  -o "$work/fr/$name" 2> "$work/translate.log"
tail -n 2 "$work/translate.log"

# A record esmtool cannot read ends its dump, before as after: its exit code is compared too.
"$esmtool" dump "$master" > "$work/en.dump" 2>&1 || echo "Record: exit $?" >> "$work/en.dump"
"$esmtool" dump "$work/fr/$name" > "$work/fr.dump" 2>&1 ||
  echo "Record: exit $?" >> "$work/fr.dump"
{ grep -a "^Record: " "$work/en.dump" || true; } | cut -c1-13 > "$work/en.kinds"
{ grep -a "^Record: " "$work/fr.dump" || true; } | cut -c1-13 > "$work/fr.kinds"
echo "records read: $(wc -l < "$work/en.kinds") before, $(wc -l < "$work/fr.kinds") after"
echo "differing lines by kind (before and after each count once):"
diff -a "$work/en.dump" "$work/fr.dump" | grep -a '^[<>]' | sed 's/^[<>] *//; s/[: ].*//' |
  sort | uniq -c || true
cmp -s "$work/en.kinds" "$work/fr.kinds"
