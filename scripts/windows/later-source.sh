#!/usr/bin/env bash
# Fetches a Debian source package of a later suite into the downloads folder, for a library whose
# source in the system's own suite is not served by the archive: apt-get source with a list of
# that suite's sources of its own (beside the downloads, the system's apt left as it is).
# Usage: later-source.sh <package> <version> <suite> <downloads folder>
# Whatever parts of the source arrive stay; the caller unpacks what is there.
set -euo pipefail
pkg=$1 version=$2 suite=$3 downloads=$4

# The archive the system takes its sources from (apt-sources.sh made sure of the entries).
archive=$(apt-get source --print-uris -q qt6-base 2>/dev/null | sed -n "s|^'\(.*\)/pool/.*|\1|p" | head -1)
if [ -z "$archive" ]; then
  echo "build-windows: no Debian archive found to take the $suite sources from" >&2
  exit 1
fi
state=$downloads/apt-$suite
mkdir -p "$state/lists/partial" "$state/sources" "$state/cache/archives/partial"
cat > "$state/sources/$suite.sources" <<SOURCES
Types: deb-src
URIs: $archive
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/sources"
  -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache")
apt-get "${apt[@]}" update -q >/dev/null
(cd "$downloads" && apt-get "${apt[@]}" source -q --download-only "$pkg=$version") || true
rm -rf "$state"
