#!/usr/bin/env bash
# Adds source entries (deb-src) for the archives and suites the system already installs from,
# so that apt-get source can fetch the Debian sources the Windows libraries are built from.
# Does nothing when source entries are there already.
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

if apt-get source --print-uris -q qt6-base >/dev/null 2>&1; then
  exit 0
fi

target=/etc/apt/sources.list.d/larkpage-deb-src.sources
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
# deb822 files: each stanza that installs binaries is copied with its type changed.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  [ "$f" = "$target" ] && continue
  awk 'BEGIN { RS=""; ORS="\n\n" }
       /(^|\n)Types:[^\n]*(^| )deb( |\n|$)/ && !/(^|\n)Enabled: *no/ {
         sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$tmp"
done
# One-line entries in sources.list.
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' | while read -r line; do
    # One-line entries become stanzas too, so one file holds them all.
    set -- $line
    shift
    opts=""
    if [[ "$1" == \[* ]]; then opts=$1; shift; fi
    uri=$1; suite=$2; shift 2
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$*"
  done >> "$tmp"
fi
if ! [ -s "$tmp" ]; then
  echo "build-windows: no Debian archive found in the apt sources to take the sources from" >&2
  exit 1
fi
$sudo install -m 644 "$tmp" "$target"
$sudo apt-get update -q
