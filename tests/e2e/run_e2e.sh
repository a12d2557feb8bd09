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
failures=0
app_pid=
window=
busy_pids=()
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    stop_busy_loops
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Every core busy: one busy loop per core, until stop_busy_loops.
start_busy_loops() {
    for _ in $(seq "$(nproc)"); do
        (while :; do :; done) &
        busy_pids+=($!)
    done
}
stop_busy_loops() {
    [ "${#busy_pids[@]}" -eq 0 ] && return 0
    kill "${busy_pids[@]}" 2>/dev/null
    wait "${busy_pids[@]}" 2>/dev/null
    busy_pids=()
}

# launch [VAR=value ...]: starts the program; true once its window is shown.
launch() {
    env "$@" "$app" >"$work/stdout" 2>"$work/stderr" </dev/null &
    app_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "no window after 10 s; its stderr: $(head -c 2000 "$work/stderr")"
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null
    else
        wait "$app_pid"
        echo "the program ended with status $? before showing a window; its stderr: $(head -c 2000 "$work/stderr")"
    fi
    app_pid=
    return 1
}

# start_app [VAR=value ...]: the program, and its window once it is shown.
# A start that shows no window is tried once more, and said so with the
# program's stderr: once in a CI run a start showed no window for 10 s, and
# the cause is not known yet.
start_app() {
    if ! launch "$@"; then
        echo "note: starting again"
        if ! launch "$@"; then
            fail "no window appeared"
            return 1
        fi
    fi
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 5 5
}

# type_keys SCRIPT [DELAY_MS]: the X key names come from the PC key table.
type_keys() {
    local names
    names=$("$check" keysyms "$1") || { fail "no X key names for \"$1\""; return 1; }
    [ -n "$names" ] && xdotool key --delay "${2:-30}" $names
}

# compare SCRIPT [SCALE]: the window shows what the headless host shows after SCRIPT.
compare() {
    "$check" compare "$window" "$1" "${2:-1}" >"$work/compare.out" || fail "$(cat "$work/compare.out")"
}

# compare_bytes "BYTES": the same after the key bytes, written "13 0 71".
compare_bytes() {
    "$check" compare-bytes "$window" "$1" >"$work/compare.out" || fail "$(cat "$work/compare.out")"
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
    [ -s "$work/stderr" ] && fail "the program wrote to stderr: $(head -c 2000 "$work/stderr")"
}

start_xvfb 800x600 || exit 1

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

echo "== Del on band 5"
start_app && {
    code="DDDSR DDSR DDSR DSR UUUSR L X"
    type_keys "$code"
    compare "$code"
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

echo "== on a larger screen: opened at 2x, resized to 1x and back to 2x"
start_xvfb 1300x1000 || exit 1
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
        sleep 0.3
        type_keys "$tone_keys" 300
        sleep 0.3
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
    sleep 0.3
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
    sleep 1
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

if [ "$failures" -eq 0 ]; then
    echo "end to end: all passed"
    exit 0
fi
echo "end to end: $failures failed"
exit 1
