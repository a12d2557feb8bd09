#!/usr/bin/env bash
# Runs a Windows console program (a test) under Wine in a session of its
# own (tests/hosts/windows/wine_session.sh) and ends with its status.
#
#   run_under_wine.sh PROGRAM.exe [ARGUMENTS...]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"
work=$(mktemp -d)
trap 'wine_session_stop; rm -rf "$work"' EXIT
wine_session_start "$work" 800x600 || exit 1
wine "$@"
