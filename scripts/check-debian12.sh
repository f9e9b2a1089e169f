#!/usr/bin/env bash
# The newcomer's check of check-debian.sh on a fresh Debian 12 (bookworm).
# Usage: check-debian12.sh [WORK_FOLDER]
exec bash "$(dirname "$0")/check-debian.sh" bookworm "$@"
