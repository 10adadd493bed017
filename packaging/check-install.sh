#!/usr/bin/env bash
# Installs a build tree into a scratch prefix and starts the installed command line as a user
# would: its home must appear in the user's XDG folders, filled from the shipped files, and
# nothing may be written under the prefix. Then validates the desktop entry and the AppStream
# metadata with Debian's validators when they are installed.
# Usage: check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
cli="$scratch/usr/bin/tradorel-cli"
test -x "$cli"
test -x "$scratch/usr/bin/tradorel" || [ ! -f "$build/bin/tradorel" ]
test -d "$scratch/usr/share/tradorel/data"

touch "$scratch/before"
sleep 1
export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
"$cli" --help >/dev/null
"$cli" reset-db >/dev/null
test -d "$HOME/.local/share/tradorel/data"
test -f "$HOME/.local/share/tradorel/dataextra/Extradata.dat"
test -d "$HOME/.config/tradorel"
written=$(find "$scratch/usr" -newer "$scratch/before" -print)
if [ -n "$written" ]; then
  echo "written under the prefix:" "$written" >&2
  exit 1
fi

for id in org.tradorel.Tradorel; do
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$source/packaging/$id.desktop"
  fi
  metainfo="$scratch/usr/share/metainfo/$id.metainfo.xml"
  if command -v appstreamcli >/dev/null && [ -f "$metainfo" ]; then
    appstreamcli validate --no-net --explain "$metainfo"
  fi
done
echo "install checked"
