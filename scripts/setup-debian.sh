#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing larkpage need.
# Does nothing when everything is already there, so it is cheap to call before every build.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libsqlite3-dev sqlite3
  libzip-dev zip unzip 7zip libarchive-tools
  libicu-dev poppler-utils libyaml-cpp-dev libnova-dev qtkeychain-qt6-dev
  mdbtools-dev mdbtools
  qt6-translations-l10n libfontconfig-dev
  libbenchmark-dev
  xdg-utils desktop-file-utils tzdata
  fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth x11-apps imagemagick
)

# One query for all of them: this runs before every start, which should take well under a second.
declare -A installed=()
while read -r status name; do
  if [ "$status" = ii ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
# Node.js and npm run the second reader of the Jet test files. Asked for by command, not by
# package: a machine may have them from elsewhere (a Node.js whose package carries npm and
# conflicts with Debian's npm package).
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# sudo starts apt-get with a clean environment, so the front end is named on its command line
# (otherwise debconf complains that it cannot initialise one for every package it sets up).
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
