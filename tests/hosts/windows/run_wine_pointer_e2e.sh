#!/usr/bin/env bash
# End to end with the mouse on Windows' API: the real resistor-decoder.exe
# under Wine in Xvfb, clicked with real button events from xdotool (Wine
# gives them to the window as WM_LBUTTONDOWN). Eight presses paint four
# bands, the panel's Enter line decodes, the client area shows what the
# headless host shows for the keys that do the same, and one more press
# closes the result box; the pointer is a hand over the places that act.
#
#   run_wine_pointer_e2e.sh PATH/TO/resistor-decoder.exe PATH/TO/e2e_check [PATH/TO/pointer_shape]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"
source "$here/../../e2e/harness.sh"
source "$here/../../e2e/pointer_scenarios.sh"
app=$1
check=$2
shape_tool=${3:-}
work=$(mktemp -d)
wine_harness

echo "== a Wine session under Xvfb"
wine_session_start "$work/session" 800x600 || exit 1

scenario_pointer_decode "1x"
scenario_pointer_held_and_nothing
if [ -n "$shape_tool" ]; then scenario_pointer_shape "$shape_tool"; else echo "note: no pointer_shape, the pointer's shape is not checked"; fi

summary "pointer end to end under Wine"
