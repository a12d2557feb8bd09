#!/usr/bin/env bash
# Makes the one Wine prefix the Windows tests share (see wine_session.sh),
# afresh: made under its own X server, sound through ALSA.
#
#   make_wine_prefix.sh PREFIX
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"
export RESISTOR_WINE_PREFIX=$1
rm -rf "$RESISTOR_WINE_PREFIX"
work=$(mktemp -d)
trap 'wine_session_stop; rm -rf "$work"' EXIT
wine_session_start "$work" 800x600 || exit 1
[ -f "$RESISTOR_WINE_PREFIX/system.reg" ] || { echo "no prefix made in $RESISTOR_WINE_PREFIX: $(tail -c 2000 "$work/wineboot.log")"; exit 1; }
echo "Wine prefix made in $RESISTOR_WINE_PREFIX ($(du -sm "$RESISTOR_WINE_PREFIX" | cut -f1) MB)"
