#!/usr/bin/env bash
# End to end with the mouse: the real resistor-decoder in Xvfb, clicked with
# real button events from xdotool at 1x, 2x, in full screen and in the EGA
# picture. Eight presses paint four bands, the panel's Enter line decodes,
# the window shows what the headless host shows for the keys that do the
# same, and one more press closes the result box. The pointer's shape is a
# hand over the places that act and the arrow elsewhere.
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

cleanup() {
    stop_app
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# Where the picture stands in the window: its size and its top left corner,
# and its mode (vga or ega). Set by each scenario.
shown_w=640 shown_h=480 shown_x=0 shown_y=0 mode=vga

frame_height() { [ "$mode" = ega ] && echo 350 || echo 480; }

# window_point X Y: the window pixel that shows picture pixel (X, Y): the
# first of the window's columns and rows that show it, one further in when
# it is shown more than once, so rounding never lands on a neighbour.
window_point() {
    awk -v x="$1" -v y="$2" -v w="$shown_w" -v h="$shown_h" -v ox="$shown_x" -v oy="$shown_y" -v fh="$(frame_height)" '
        function first(p, shown, frame) { v = int((p * shown + frame - 1) / frame); return v }
        BEGIN {
            wx = first(x, w, 640); if (int((wx + 1) * 640 / w) == x) wx++
            wy = first(y, h, fh);  if (int((wy + 1) * fh / h) == y) wy++
            print ox + wx, oy + wy
        }'
}

# press X Y: a click of the left button on picture pixel (X, Y).
press() {
    local at
    at=$(window_point "$1" "$2")
    # shellcheck disable=SC2086  # two numbers
    xdotool mousemove --window "$window" $at click 1
    sleep 0.05
}

hover() {
    local at
    at=$(window_point "$1" "$2")
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $at
}

compare_here() { compare "$1" "${shown_w}x${shown_h}" "$mode" "$shown_x" "$shown_y"; }

# The places of each mode: a band's middle row, silver's row and the step
# between legend rows, the Enter line.
places() {
    if [ "$mode" = ega ]; then
        band_y=84 legend_top=150 legend_step=12 enter_y=271
    else
        band_y=126 legend_top=225 legend_step=18 enter_y=404
    fi
}
colour_y() { echo $((legend_top + ($1 - 1) * legend_step + 2)); }

# Band 1, yellow, band 2, violet, band 3, red, band 4, gold: the keys for the
# same are these.
code_keys="DDDDDDS R DDDS R UUUUUS R UUUS"
paint_code_by_presses() {
    places
    press 160 "$band_y"
    press 60 "$(colour_y 7)"
    press 224 "$band_y"
    press 60 "$(colour_y 10)"
    press 272 "$band_y"
    press 60 "$(colour_y 5)"
    press 320 "$band_y"
    press 60 "$(colour_y 2)"
}

# decode_by_presses TITLE [OPTION...]: the whole road in one run.
decode_by_presses() {
    local title=$1
    shift
    echo "== $title: eight presses paint four bands, the Enter line decodes, one press closes the box"
    start_app -- "$@" && {
        paint_code_by_presses
        compare_here "$code_keys"
        press 500 "$enter_y"
        compare_here "$code_keys E"
        # On a band: while the box waits this only closes it.
        press 272 "$band_y"
        compare_here "$code_keys E E"
        type_keys "Q"
        finish 0
    }
}

start_xvfb 800x600 || exit 1

decode_by_presses "1x"

echo "== 1x: a held button acts once; presses on the bars, the title and the Esc line do nothing"
start_app && {
    places
    at=$(window_point 272 "$band_y")
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $at mousedown 1
    sleep 1
    xdotool mouseup 1
    compare_here "RR"
    press 200 12        # the title
    press 450 334       # the Esc line
    press 30 452        # the band-absent swatch
    xdotool mousemove --window "$window" 700 300 click 1  # right of the picture, in the window's black
    sleep 0.2
    compare_here "RR"
    type_keys "D"
    compare_here "RRD"
    type_keys "Q"
    finish 0
}

if [ -n "$shape_tool" ]; then
    echo "== the pointer is a hand over a band, a colour and the Enter line, the arrow over the title"
    start_app && {
        places
        shape_of() {
            hover "$1" "$2"
            sleep 0.3
            "$shape_tool"
        }
        arrow=$(shape_of 200 12)
        hand=$(shape_of 224 "$band_y")
        [ "$hand" != "$arrow" ] || fail "the pointer over a band looks as over the title: $hand"
        [ "$(shape_of 60 "$(colour_y 4)")" = "$hand" ] || fail "the pointer over a colour is no hand"
        [ "$(shape_of 500 "$enter_y")" = "$hand" ] || fail "the pointer over the Enter line is no hand"
        [ "$(shape_of 450 334)" = "$arrow" ] || fail "the pointer over the Esc line is not the arrow"
        [ "$(shape_of 200 12)" = "$arrow" ] || fail "the pointer did not come back to the arrow"
        echo "arrow: $arrow; hand: $hand"
        type_keys "Q"
        finish 0
    }
fi

start_xvfb 1920x1080 || exit 1

shown_w=1280 shown_h=960 shown_x=0 shown_y=0
decode_by_presses "--scale 2" --scale 2

shown_x=320 shown_y=60
decode_by_presses "--fullscreen on 1920x1080, the picture at (320, 60)" --fullscreen

mode=ega shown_w=640 shown_h=480 shown_x=0 shown_y=0
decode_by_presses "--ega --scale 1, 350 rows at 4:3" --ega --scale 1

summary "pointer end to end"
