#!/usr/bin/env bash
# End to end with the mouse: the real resistor-decoder in Xvfb, clicked with
# real button events from xdotool at 1x, 2x, in full screen and in the EGA
# picture. Eight presses paint four bands, the panel's Enter line decodes,
# the window shows what the headless host shows for the keys that do the
# same, and one more press closes the result box. A click and a resize in
# one burst: the click through the size when it happened. The pointer's
# shape is a hand over the places that act and the arrow elsewhere.
#
#   pointer_e2e.sh PATH/TO/resistor-decoder PATH/TO/e2e_check [PATH/TO/pointer_shape]
set -u
app=$1
check=$2
shape_tool=${3:-}
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/harness.sh"
source "$here/pointer_scenarios.sh"

cleanup() {
    stop_app
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 800x600 || exit 1

scenario_pointer_decode "1x"
scenario_pointer_held_and_nothing
echo "== a window wider than 4:3: the picture between black bars, the bars doing nothing"
start_app -- --scale 1 && {
    xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 780 480
    shown_x=70
    compare_here ""
    xdotool mousemove --window "$window" 30 126 click 1 mousemove --window "$window" 750 126 click 1
    places
    press 224 "$band_y"
    compare_here "R"
    type_keys "Q"
    finish 0
    shown_x=0
}
echo "== a click and a resize in one burst: the click lands where it was aimed"
# The program is stopped while both come, so SDL reads them in one go and
# sizes the window before the click is handled. Gold's row at 1x; in the
# wider window the picture stands at (70, 0), so the point is in the bar.
start_app -- --scale 1 && {
    xdotool windowmove --sync "$window" 0 0
    kill -STOP "$app_pid"
    # xdotool ends once the server has taken both (it closes its display
    # through a round trip).
    xdotool mousemove --window "$window" 30 245 click 1 windowsize "$window" 780 480
    kill -CONT "$app_pid"
    shown_x=70
    compare_here "DS"
    type_keys "Q"
    finish 0
    shown_x=0
}
if [ -n "$shape_tool" ]; then scenario_pointer_shape "$shape_tool"; else echo "note: no pointer_shape, the pointer's shape is not checked"; fi

start_xvfb 1920x1080 || exit 1

shown_w=1280 shown_h=960 shown_x=0 shown_y=0
scenario_pointer_decode "--scale 2" --scale 2

shown_x=320 shown_y=60
scenario_pointer_decode "--fullscreen on 1920x1080, the picture at (320, 60)" --fullscreen

mode=ega shown_w=640 shown_h=480 shown_x=0 shown_y=0
scenario_pointer_decode "--ega --scale 1, 350 rows at 4:3" --ega --scale 1

summary "pointer end to end"
