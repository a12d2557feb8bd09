#!/usr/bin/env bash
# End to end: the real resistor-decoder in a real X server (Xvfb), driven by
# real key events from xdotool, its window compared pixel for pixel with the
# frame the headless host shows for the same keys, its sound captured with
# SDL's disk audio driver.
#
#   run_e2e.sh PATH/TO/resistor-decoder PATH/TO/e2e_check
set -u
app=$1
check=$2
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/harness.sh"
source "$here/shared_scenarios.sh"

cleanup() {
    stop_app
    stop_busy_loops
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT


# compare_bytes "BYTES": the same after the key bytes, written "13 0 71".
compare_bytes() {
    "$check" compare-bytes "$window" "$1" >"$work/compare.out" || fail "$(cat "$work/compare.out")"
}

start_xvfb 800x600 || exit 1

scenario_start_screen

echo "== the window appears with its picture in it"
# The X server is held as the window is mapped: what it shows then is what
# a person sees first, before any paint sent after the map.
forget_place
env XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy "$check" first-sight "$app" --mute >"$work/first.out" ||
    fail "$(cat "$work/first.out")"
scenario_every_cursor_place
scenario_code_decoded
scenario_error_boxes

echo "== Del on band 5"
start_app && {
    code="DDDSR DDSR DDSR DSR UUUSR L X"
    type_keys "$code"
    compare "$code"
    type_keys "Q"
    finish 0
}

echo "== unmapped and mapped again: the whole picture painted again, and a key's rows after it"
start_app && {
    type_keys "RDS"
    compare "RDS"
    "$check" remap "$window" >"$work/remap.out" || fail "$(cat "$work/remap.out")"
    xdotool windowfocus --sync "$window"
    compare "RDS"
    type_keys "D"
    compare "RDSD"
    type_keys "Q"
    finish 0
}

echo "== bursts of 50 keys typed with no delay"
start_app && {
    burst=$(printf 'DRSUL%.0s' $(seq 10))
    type_keys "$burst" 0
    compare "$burst"
    # The same key over and over: every press counts, none is taken for a repeat.
    same=$(printf 'D%.0s' $(seq 25))$(printf 'R%.0s' $(seq 25))
    type_keys "$same" 0
    compare "$burst$same"
    type_keys "Q"
    finish 0
}

echo "== keypad twins with Num Lock off and capital letters typed alone"
start_app && {
    xdotool key --delay 30 KP_Down KP_Down KP_Right shift+m shift+p KP_Up KP_Left
    compare "DDRRDUL"
    xdotool key shift+k shift+h
    compare "DDRRDULLU"
    type_keys "Q"
    finish 0
}

scenario_closing_the_window

scenario_larger_screen start_xvfb
start_xvfb 800x600 || exit 1

echo "== any key closes a box: keys without a character code, Ctrl and Alt combinations, the keypad"
# Each key closes the fewer-than-four box with its first byte, and its second
# byte, if any, has no action in the editor. The bytes are those of a PC
# keyboard: 0 and the scan code, or the character code.
start_app && {
    bytes=""
    for case in "Home:0 71" "End:0 79" "Prior:0 73" "Next:0 81" "Insert:0 82" "F1:0 59" "F10:0 68" \
                "ctrl+a:1" "alt+a:0 30" "shift+Tab:0 15" "KP_1:49"; do
        key=${case%%:*}
        type_keys "E"
        bytes+=" 13"
        compare_bytes "$bytes"
        xdotool key "$key"  # KP_1: xdotool turns Num Lock on around it
        bytes+=" ${case#*:}"
        compare_bytes "$bytes"
    done
    type_keys "Q"
    finish 0
}

# The tones of the editor and of the decoder, each alone between silences:
# a move (1 ms), Space refused (50 ms), a move, a commit (5000 Hz, 50 ms),
# Del refused (100 ms), Enter with one band (200 ms), the box closed.
tone_keys="RSLSXEQ"
tone_lengths="1000:1,1000:50,1000:1,5000:50,1000:100,1000:200"

# sound_run NAME: the tone keys in a run captured by the disk audio driver.
sound_run() {
    start_app SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" && {
        compare ""
        type_keys "$tone_keys" 300
        wait_for_tones "$work/sound.raw" "$tone_lengths"
        type_keys "Q"
        finish 0
        "$check" sound "$work/sound.raw" "$tone_lengths" >"$work/sound.out"
        status=$?
        sed "s/^/$1: /" "$work/sound.out"
        [ "$status" -eq 0 ] || fail "the tones were off ($1)"
    }
}

echo "== sound through the disk audio driver, every tone its length to the sample"
sound_run idle

echo "== the same with every core busy"
start_busy_loops
sound_run "under load"
stop_busy_loops

echo "== no sound card: nothing on stderr"
# ALSA reports a card it cannot find on stderr unless the program keeps it quiet.
start_app SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard && {
    type_keys "RLSX" 150
    type_keys "Q"
    finish 0
}

echo "== Del held for 5 s with autorepeat: the last tone ends within 0.3 s of the release"
start_app SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/held.raw" && {
    "$check" autorepeat || fail "no autorepeat in the X server"
    compare ""
    xdotool keydown Delete
    sleep 1
    # The driver writes the capture at its own steady pace, not quite real
    # time: its size a second into the hold and at the release give that
    # pace, and so the time at which any of its samples was played.
    early=$(date +%s.%N)
    size_early=$(stat -c %s "$work/held.raw")
    sleep 4
    xdotool keyup Delete
    released=$(date +%s.%N)
    size_released=$(stat -c %s "$work/held.raw")
    # A second more of capture, at the driver's pace, shows any tone that
    # comes late.
    for _ in $(seq 100); do
        [ "$(stat -c %s "$work/held.raw")" -ge $((size_released + 2 * 48000)) ] && break
        sleep 0.05
    done
    type_keys "Q"
    finish 0
    read -r first last sounding < <("$check" sound-span "$work/held.raw")
    verdict=$(awk -v t1="$early" -v s1="$size_early" -v t2="$released" -v s2="$size_released" \
                  -v l="$last" -v n="$sounding" 'BEGIN {
        rate = (s2 - s1) / 2 / (t2 - t1)
        if (rate <= 0) { print "bad: the capture did not grow while Del was held"; exit }
        after = (l - s2 / 2) / rate
        printf "%s: %.1f s of tones, the last ending %.3f s after the release (capture at %.0f samples a second)\n", \
               (n >= 2 * 48000 && after <= 0.3) ? "ok" : "bad", n / 48000, after, rate
    }')
    echo "$verdict"
    case $verdict in ok*) ;; *) fail "held Del: $verdict" ;; esac
}

summary "end to end"
