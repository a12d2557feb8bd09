#!/usr/bin/env bash
# End to end on Windows' API: the real resistor-decoder.exe under Wine in a
# real X server (Xvfb), driven by real key events from xdotool, its client
# area compared pixel for pixel with the frame the headless host shows for
# the same keys, its sound captured through Wine's ALSA output into a file.
#
#   run_wine_e2e.sh PATH/TO/resistor-decoder.exe PATH/TO/e2e_check
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"
app=$1
check=$2
work=$(mktemp -d)
failures=0
app_pid=
window=

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    wine_session_stop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# launch [VAR=value ...]: starts the program; true once its window is shown.
launch() {
    env "$@" wine "$app" >"$work/stdout" 2>"$work/stderr" </dev/null &
    app_pid=$!
    window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "no window after 20 s"
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null
    else
        wait "$app_pid"
        echo "the program ended with status $? before showing a window"
    fi
    app_pid=
    return 1
}

start_app() {
    if ! launch "$@"; then
        fail "no window appeared"
        return 1
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 5 5
}

# Key script letters as X key names, from the key table.
keysyms() {
    "$check" keysyms "$1"
}

# type_keys SCRIPT [DELAY_MS]
type_keys() {
    local names
    names=$(keysyms "$1")
    [ -n "$names" ] && xdotool key --delay "${2:-30}" $names
}

# compare SCRIPT [SCALE [MODE X Y]]: the client area shows what the headless
# host shows after SCRIPT (at 1x filling it, unless told otherwise).
compare() {
    local script=$1
    shift
    [ $# -eq 0 ] && set -- 1
    "$check" compare "$window" "$script" "$@" >"$work/compare.out" || fail "$(cat "$work/compare.out")"
}

# wait_for_size WIDTHxHEIGHT: true once the window has that size; $size is the last seen.
wait_for_size() {
    for _ in $(seq 50); do
        size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
        [ "$size" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# finish STATUS: the program must end with STATUS and write nothing to stdout.
finish() {
    local status
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "the program did not end"
        kill "$app_pid"
    fi
    wait "$app_pid"
    status=$?
    app_pid=
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
    [ -s "$work/stdout" ] && fail "the program wrote to stdout: $(head -c 200 "$work/stdout")"
}

echo "== a fresh Wine prefix under Xvfb"
wine_session_start "$work/session" 800x600 || exit 1

echo "== start screen, then Esc"
start_app && {
    compare ""
    type_keys "Q"
    finish 0
}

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

echo "== a burst of 50 keys typed with no delay"
start_app && {
    burst=$(printf 'DRSUL%.0s' $(seq 10))
    type_keys "$burst" 0
    compare "$burst"
    type_keys "Q"
    finish 0
}

echo "== keypad twins with Num Lock off, capital letters typed with Shift"
start_app && {
    xdotool key --delay 30 KP_Down KP_Down KP_Right shift+m shift+p KP_Up KP_Left
    compare "DDRRDUL"
    type_keys "Q"
    finish 0
}

echo "== with a box open, any key closes it: keys without a character, Ctrl and Alt combinations"
start_app && {
    script=""
    for key in Home End Prior Next Insert F1 F10 ctrl+a alt+a shift+Tab KP_1; do
        type_keys "E"
        script+="E"
        compare "$script"
        xdotool key "$key"
        script+="Q"
        compare "$script"
    done
    type_keys "Q"
    finish 0
}

echo "== Alt+Enter to full screen and back: no key reaches the program"
start_app && {
    xdotool key alt+Return
    wait_for_size 800x600 || fail "full screen window is $size, expected 800x600"
    # Whole pixels in full screen: 1x in the middle of 800x600, black around.
    compare "" 1 vga 80 60
    xdotool key alt+Return
    wait_for_size 640x480 || fail "window back from full screen is $size, expected 640x480"
    type_keys "D"
    compare "D"
    type_keys "Q"
    finish 0
}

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

echo "== sound through Wine's ALSA output into a file"
start_app && {
    sleep 0.3
    type_keys "RSLSE" 300
    sleep 0.5
    type_keys "QQ"
    finish 0
    # Wine hands the samples to ALSA as rendered: each tone exact to the sample.
    "$check" sound "$work/session/sound.raw" "1000:1,1000:50,1000:1,5000:50,1000:200" || fail "the tones were off"
}

echo "== no display: the BGI line and status 1"
out=$(env -u DISPLAY wine "$app" 2>/dev/null </dev/null)
status=$?
[ "$status" -eq 1 ] || fail "exit status $status with no display, expected 1"
[ "$out" = "BGI Error: Graphics not initialized (use InitGraph)" ] || fail "with no display stdout was: $out"

echo "== on a larger screen: opened at 2x, resized to 1x and back to 2x"
wine_session_screen 1300x1000 || exit 1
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

if [ "$failures" -eq 0 ]; then
    echo "end to end under Wine: all passed"
    exit 0
fi
echo "end to end under Wine: $failures failed"
exit 1
