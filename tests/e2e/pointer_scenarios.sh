# Sourced by the end-to-end harnesses of the desktop program (pointer_e2e.sh)
# and of the Windows program under Wine (run_wine_pointer_e2e.sh), after
# harness.sh: presses of the left mouse button at picture pixels, through
# the picture's place in the window, and the scenarios both programs go
# through alike.
#
#   shown_w shown_h shown_x shown_y mode   the picture's size and top left corner in
#                                          the window, and its mode (vga or ega)
#   press X Y / hover X Y                  a click at, or the pointer moved to, picture pixel (X, Y)
#   compare_here SCRIPT                    compare, at the picture's place
#   scenario_pointer_decode TITLE [OPTION...]
#                                          eight presses paint four bands, the Enter line
#                                          decodes, one press closes the result box
#   scenario_pointer_held_and_nothing      a held button acts once; presses where nothing
#                                          is do nothing (at 1x)
#   scenario_pointer_shape TOOL            a hand over the places that act, the arrow
#                                          elsewhere, as TOOL (pointer_shape) reads it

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

# scenario_pointer_decode TITLE [OPTION...]: the whole road in one run.
scenario_pointer_decode() {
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

scenario_pointer_held_and_nothing() {
    local at
    echo "== 1x: a held button acts once; presses on the title, the Esc line, the band-absent swatch and the panel's border do nothing"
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
        press 500 470       # the panel's bottom border
        sleep 0.2
        compare_here "RR"
        type_keys "D"
        compare_here "RRD"
        type_keys "Q"
        finish 0
    }
}

scenario_pointer_shape() {
    local tool=$1 arrow hand
    echo "== the pointer is a hand over a band, a colour and the Enter line, the arrow over the title, a hand anywhere while a box is shown"
    start_app && {
        places
        # The shape follows the pointer at once and a box at the program's
        # next key wait: each look waits up to 5 s for the shape it wants.
        # shape_becomes WANT [X Y]: true once the shape is WANT ("!ARROW":
        # anything but the arrow); $shape is the last one seen.
        shape_becomes() {
            [ $# -eq 3 ] && hover "$2" "$3"
            for _ in $(seq 50); do
                shape=$("$tool")
                case $1 in
                    !*) [ "$shape" != "${1#!}" ] && return 0 ;;
                    *) [ "$shape" = "$1" ] && return 0 ;;
                esac
                sleep 0.1
            done
            return 1
        }
        hover 200 12
        sleep 0.3
        arrow=$("$tool")
        shape_becomes "!$arrow" 224 "$band_y" || fail "the pointer over a band looks as over the title: $shape"
        hand=$shape
        shape_becomes "$arrow" 200 12 || fail "the pointer did not go back to the arrow over the title: $shape"
        shape_becomes "$hand" 60 "$(colour_y 4)" || fail "the pointer over a colour is no hand: $shape"
        shape_becomes "$hand" 500 "$enter_y" || fail "the pointer over the Enter line is no hand: $shape"
        shape_becomes "$arrow" 450 334 || fail "the pointer over the Esc line is not the arrow: $shape"
        shape_becomes "$arrow" 200 12 || fail "the pointer did not come back to the arrow: $shape"
        # A box makes every place one that acts, with the pointer left where it is.
        type_keys "E"
        shape_becomes "$hand" || fail "the pointer over the title is no hand while a box is shown: $shape"
        type_keys "Q"
        shape_becomes "$arrow" || fail "the pointer over the title is not the arrow once the box closed: $shape"
        echo "arrow: $arrow; hand: $hand"
        type_keys "Q"
        finish 0
    }
}
