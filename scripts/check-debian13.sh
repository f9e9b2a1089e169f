#!/usr/bin/env bash
# The newcomer's check of check-debian.sh on a fresh Debian 13 (trixie).
# Usage: check-debian13.sh [WORK_FOLDER]
exec bash "$(dirname "$0")/check-debian.sh" trixie "$@"
