#!/usr/bin/env bash
# End to end on Windows' API: the real resistor-decoder.exe under Wine in a
# real X server (Xvfb), driven by real key events from xdotool, its client
# area compared pixel for pixel with the frame the headless host shows for
# the same keys, its sound heard through Wine's ALSA output on a sound card
# that plays in real time into a file (realtime_file_pcm.cpp).
#
#   run_wine_e2e.sh PATH/TO/resistor-decoder.exe PATH/TO/e2e_check PATH/TO/libasound_module_pcm_realtime_file.so
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"
source "$here/../../e2e/harness.sh"
source "$here/../../e2e/shared_scenarios.sh"
app=$1
check=$2
export RESISTOR_WINE_SOUND_CARD=$3
work=$(mktemp -d)
wine_harness

# geometry WINDOW: "X Y WIDTH HEIGHT" of its client area on the screen.
geometry() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p; s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' | tr '\n' ' '
}

# wait_for_size WIDTHxHEIGHT: true once the window has that size; $size is the last seen.
# start_second_copy: a second copy of the program beside the first; its
# process in second_pid and its window, once shown (up to 20 s), in second.
start_second_copy() {
    wine "$app" >/dev/null 2>&1 </dev/null &
    second_pid=$!
    second=
    for _ in $(seq 200); do
        second=$(xdotool search --onlyvisible --pid "$second_pid" 2>/dev/null | head -n 1)
        [ -n "$second" ] && break
        sleep 0.1
    done
}

wait_for_size() {
    for _ in $(seq 50); do
        size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
        [ "$size" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

echo "== a Wine session under Xvfb"
wine_session_start "$work/session" 800x600 || exit 1

scenario_start_screen
scenario_every_cursor_place
scenario_code_decoded
scenario_error_boxes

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
    # 1x would fill 80 % of 800x600: the whole screen, sharp.
    compare_sharp "" 800x600
    xdotool key alt+Return
    wait_for_size 640x480 || fail "window back from full screen is $size, expected 640x480"
    type_keys "D"
    compare "D"
    type_keys "Q"
    finish 0
}

echo "== the desktop program's words on the command line: --scaling whole keeps 1x in full screen, a wrong word is refused"
start_app -- --scaling whole && {
    xdotool key alt+Return
    wait_for_size 800x600 || fail "full screen window is $size, expected 800x600"
    compare "" 1 vga 80 60
    type_keys "Q"
    finish 0
}
out=$(wine "$app" --scaling smooth 2>/dev/null </dev/null)
status=$?
[ "$status" -eq 2 ] || fail "--scaling smooth: exit status $status, expected 2"
[ "$out" = "resistor-decoder: option '--scaling' needs 'whole' or 'sharp', not 'smooth' (see --help)" ] ||
    fail "--scaling smooth printed: $out"

scenario_closing_the_window

echo "== sound through Wine's ALSA output on a card that plays into a file"
# The card appends what it plays: the earlier runs' tones go first.
: >"$work/session/sound.raw"
start_app && {
    tones="1000:1,1000:50,1000:1,5000:50,1000:200"
    compare ""
    type_keys "RSLSE" 300
    wait_for_tones "$work/session/sound.raw" "$tones"
    type_keys "QQ"
    finish 0
    # Wine hands the samples to ALSA as rendered and the card plays them
    # as queued: each tone exact to the sample, with no gap in it.
    "$check" sound "$work/session/sound.raw" "$tones" || fail "the tones were off"
}

echo "== no display: the BGI line and status 1"
out=$(env -u DISPLAY wine "$app" 2>/dev/null </dev/null)
status=$?
[ "$status" -eq 1 ] || fail "exit status $status with no display, expected 1"
[ "$out" = "BGI Error: Graphics not initialized (use InitGraph)" ] || fail "with no display stdout was: $out"

echo "== the desktop program's command line: a refused option, the version, the EGA mode"
out=$(wine "$app" --bogus 2>/dev/null </dev/null)
status=$?
[ "$status" -eq 2 ] || fail "exit status $status for --bogus, expected 2"
[ "$out" = "resistor-decoder: unknown option '--bogus' (see --help)" ] || fail "for --bogus the console showed: $out"
out=$(wine "$app" --version 2>/dev/null </dev/null)
status=$?
[ "$status" -eq 0 ] || fail "exit status $status for --version, expected 0"
case $out in "resistor-decoder "[0-9]*) ;; *) fail "for --version the console showed: $out" ;; esac
start_app -- --ega && {
    compare "" 1 ega
    type_keys "RS"
    compare "RS" 1 ega
    type_keys "Q"
    finish 0
}

scenario_larger_screen wine_session_screen

echo "== on a 1920x1080 screen: centred at 2x, a second copy off the first, maximised at 2x on black"
wine_session_screen 1920x1080 || exit 1
second_pid=
trap 'wine_harness_cleanup; [ -n "$second_pid" ] && kill "$second_pid" 2>/dev/null' EXIT
start_app && {
    read -r x1 y1 w1 h1 <<<"$(geometry "$window")"
    [ "${w1}x$h1" = 1280x960 ] || fail "the window opened at ${w1}x$h1, expected 1280x960"
    # Across, the client area is centred to the pixel; down, the caption
    # above it takes its share.
    [ $((2 * x1 + w1 - 1920)) -ge -2 ] && [ $((2 * x1 + w1 - 1920)) -le 2 ] ||
        fail "the window's client area spans x $x1 to $((x1 + w1)) on a 1920 px screen: not centred"
    start_second_copy
    if [ -z "$second" ]; then
        fail "the second copy showed no window"
    else
        read -r x2 y2 w2 h2 <<<"$(geometry "$second")"
        # One caption further down and right: not on top of the first.
        [ $((x2 - x1)) -gt 0 ] && [ $((x2 - x1)) -eq $((y2 - y1)) ] && [ $((x2 - x1)) -le 60 ] ||
            fail "the second copy opened at $x2,$y2, the first at $x1,$y1: expected one caption further down and right"
        [ "${w2}x$h2" = 1280x960 ] || fail "the second copy opened at ${w2}x$h2, expected 1280x960"
        "$check" close "$second"
    fi
    [ -n "$second_pid" ] && { wait "$second_pid"; second_pid=; }
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool windowfocus --sync "$window" 2>/dev/null
    type_keys "RDS"
    "$check" maximize "$window"
    # Maximised once the client area is wider than 2x and has kept its size
    # for a moment.
    last=
    for _ in $(seq 50); do
        sleep 0.1
        read -r _ _ w h <<<"$(geometry "$window")"
        [ "$w" -gt 1280 ] && [ "${w}x$h" = "$last" ] && break
        last="${w}x$h"
    done
    # Maximised: 2x, whole pixels, centred in the client area with black around.
    if [ "$w" -gt 1280 ]; then
        compare "RDS" 2 vga $(((w - 1280) / 2)) $(((h - 960) / 2))
    else
        fail "the window did not maximise: ${w}x$h"
    fi
    type_keys "Q"
    finish 0
}

echo "== moved and resized, closed, started again: where it was; a record off every monitor: the usual place"
record_folder() { echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/resistor-decoder; }
start_app && {
    usual=$(geometry "$window")
    xdotool windowmove --sync "$window" 200 150 windowsize --sync "$window" 700 525
    wait_for_size 700x525 || fail "xdotool did not resize the window: $size"
    moved=$(geometry "$window")
    type_keys "Q"
    finish 0
}
[ -f "$(record_folder)/window.txt" ] || fail "no record in the user's local application data: $(ls "$(record_folder)" 2>&1)"
HARNESS_KEEP_PLACE=1
for run in 1 2; do
    start_app && {
        wait_for_size 700x525
        [ "$(geometry "$window")" = "$moved" ] || fail "run $run opened at $(geometry "$window"), closed at $moved"
        type_keys "Q"
        finish 0
    }
done
echo "== a second copy while the first stands at the recorded place: not on top of it"
start_app && {
    start_second_copy
    if [ -z "$second" ]; then
        fail "the second copy showed no window"
    else
        [ "$(geometry "$second")" != "$(geometry "$window")" ] || fail "the second copy opened on top of the first"
        "$check" close "$second"
    fi
    wait "$second_pid"
    second_pid=
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool windowfocus --sync "$window" 2>/dev/null
    type_keys "Q"
    finish 0
}
printf '# resistor-decoder: where its window was when it last closed\r\nposition -5000 300\r\nsize 708 552\r\n' \
    >"$(record_folder)/window.txt"
start_app && {
    [ "$(geometry "$window")" = "$usual" ] || fail "with a record off every monitor the window opened at $(geometry "$window"), not at $usual"
    type_keys "Q"
    finish 0
}
HARNESS_KEEP_PLACE=0
ls "$(record_folder)" | grep -v '^window.txt$' && fail "more than the record is left in its folder"

summary "end to end under Wine"
