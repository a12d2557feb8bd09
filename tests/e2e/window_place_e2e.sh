#!/usr/bin/env bash
# End to end: the desktop window opens where it was closed. Under openbox in
# Xvfb the window is moved and resized with xdotool, closed, and started
# again; closed in full screen and maximised; then --scale and --fullscreen
# with a record, and records that are off every screen, damaged or cannot be
# written.
#
#   window_place_e2e.sh PATH/TO/resistor-decoder PATH/TO/e2e_check
set -u
app=$1
check=$2
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/harness.sh"
source "$here/window_manager.sh"

cleanup() {
    stop_app
    stop_wm
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

record="$work/state/resistor-decoder/window"

# quit: Esc, and the program ends in order.
quit() {
    type_keys "Q"
    finish 0
}

start_xvfb 1366x768 || exit 1
start_wm

echo "== without a record: the usual place, and a record written as it closes"
start_app && {
    usual=$(window_geometry)
    quit
}
[ -f "$record" ] || fail "no record at $record after the window closed"

echo "== moved and resized, closed, started again: where it was"
HARNESS_KEEP_PLACE=1
start_app && {
    xdotool windowmove --sync "$window" 200 150 windowsize --sync "$window" 700 525
    moved=$(window_geometry)
    [ "$moved" != "$usual" ] || fail "xdotool did not move the window"
    quit
}
grep -qx "size 700 525" "$record" || fail "the record says: $(cat "$record")"
for run in 1 2; do
    start_app && {
        geometry "${moved% *}" "${moved#* }"
        quit
    }
done

echo "== closed in full screen: opens again where it was before full screen"
start_app && {
    xdotool key alt+Return
    geometry 1366x768 0,0
    quit
}
start_app && {
    geometry "${moved% *}" "${moved#* }"
    quit
}

echo "== closed maximised: opens again where it was before"
start_app && {
    "$check" maximize "$window"
    for _ in $(seq 30); do
        [ "$(window_geometry)" != "$moved" ] && break
        sleep 0.1
    done
    [ "$(window_geometry)" != "$moved" ] || fail "the window did not maximise"
    quit
}
start_app && {
    geometry "${moved% *}" "${moved#* }"
    quit
}

echo "== --scale given: its size at the recorded place"
start_app -- --scale 1 && {
    geometry 640x480 "${moved#* }"
    quit
}

echo "== --fullscreen given: full screen, and Alt+Enter back to the recorded place"
start_app -- --fullscreen && {
    geometry 1366x768 0,0
    xdotool key alt+Return
    geometry 640x480 "${moved#* }"
    quit
}

echo "== a record off every screen, or damaged: the usual place"
for text in $'# resistor-decoder: where its window was when it last closed\nposition 3000 2000\nsize 700 525' \
            $'# resistor-decoder: where its window was when it last closed\nposition 200 150\nsize 7' \
            $'\x00\xff garbage'; do
    printf '%s\n' "$text" >"$record"
    start_app && {
        geometry "${usual% *}" "${usual#* }"
        quit
    }
    grep -qx "size 640 480" "$record" || fail "the damaged record was not replaced: $(head -c 200 "$record")"
done

echo "== a record that cannot be written: the program runs and ends as always"
rm -rf "$work/state"
printf 'not a folder\n' >"$work/state"
start_app && quit
[ "$(cat "$work/state")" = "not a folder" ] || fail "the file in the record's folder's place changed"

summary "window place end to end"
