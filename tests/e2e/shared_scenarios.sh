# Sourced by the end-to-end harnesses of the desktop program (run_e2e.sh)
# and of the Windows program under Wine (run_wine_e2e.sh), after harness.sh:
# the scenarios both programs go through alike, each its title line, then
# the program started, driven and ended by the harness's functions.
#
#   scenario_start_screen            the start screen, then Esc
#   scenario_every_cursor_place      the picture at each of the cursor's places
#   scenario_code_decoded            a four-band code painted and decoded
#   scenario_error_boxes             an error decoding, its boxes in turn
#   scenario_closing_the_window      the window closed, also with a box shown
#   scenario_larger_screen START     on a 1300x1000 screen made by START
#                                    WIDTHxHEIGHT: 2x, resized to 1x and back

scenario_start_screen() {
    echo "== start screen, then Esc"
    start_app && {
        compare ""
        type_keys "Q"
        finish 0
    }
}

scenario_every_cursor_place() {
    local script colour key
    echo "== every cursor place"
    start_app && {
        script=""
        for colour in $(seq 12); do
            for key in R R R R R D; do
                type_keys "$key"
                script+=$key
                compare "$script"
            done
        done
        type_keys "Q"
        finish 0
    }
}

scenario_code_decoded() {
    local code
    echo "== a four-band code painted and decoded, the result box closed"
    start_app && {
        code="DDDDDDSR DDDSR UUUUUSR UUUSR"
        type_keys "$code E"
        compare "$code E"
        type_keys "Q"
        compare "$code E Q"
        type_keys "Q"
        finish 0
    }
}

scenario_error_boxes() {
    local code n
    echo "== an error decoding: three boxes in turn"
    start_app && {
        code="DSR USR DDDDSR UUSR E"
        type_keys "$code"
        compare "$code"
        for n in 1 2 3; do
            type_keys "Q"
            code+="Q"
            compare "$code"
        done
        type_keys "Q"
        finish 0
    }
}

scenario_closing_the_window() {
    echo "== closing the window, also while a box is shown"
    start_app && {
        "$check" close "$window"
        finish 0
    }
    start_app && {
        type_keys "E"
        compare "E"
        "$check" close "$window"
        finish 0
    }
}

scenario_larger_screen() {
    echo "== on a larger screen: opened at 2x, resized to 1x and back to 2x"
    "$1" 1300x1000 || exit 1
    start_app && {
        type_keys "RDS"
        compare "RDS" 2
        xdotool windowsize --sync "$window" 640 480
        compare "RDS" 1
        xdotool windowsize --sync "$window" 1280 960
        type_keys "D"
        compare "RDSD" 2
        type_keys "Q"
        finish 0
    }
}
