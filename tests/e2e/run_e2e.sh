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
xvfb_pid=
app_pid=
window=

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start_xvfb WIDTHxHEIGHT: a fresh X server on a free display.
start_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    for n in $(seq 91 140); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null
    done
    echo "cannot start Xvfb"
    exit 1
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

# Key script letters as X key names.
keysyms() {
    local script=$1 names=() i c
    for ((i = 0; i < ${#script}; i++)); do
        c=${script:i:1}
        case $c in
            R) names+=(Right) ;; L) names+=(Left) ;; U) names+=(Up) ;; D) names+=(Down) ;;
            X) names+=(Delete) ;; S) names+=(space) ;; E) names+=(Return) ;; Q) names+=(Escape) ;;
        esac
    done
    echo "${names[@]}"
}

# type_keys SCRIPT [DELAY_MS]
type_keys() {
    local names
    names=$(keysyms "$1")
    [ -n "$names" ] && xdotool key --delay "${2:-30}" $names
}

# compare SCRIPT [SCALE]: the window shows what the headless host shows after SCRIPT.
compare() {
    "$check" compare "$window" "$1" "${2:-1}" >"$work/compare.out" || fail "$(cat "$work/compare.out")"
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

start_xvfb 800x600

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

echo "== a burst of 50 keys typed with no delay"
start_app && {
    burst=$(printf 'DRSUL%.0s' $(seq 10))
    type_keys "$burst" 0
    compare "$burst"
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
start_xvfb 1300x1000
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
start_xvfb 800x600

echo "== sound through the disk audio driver"
start_app SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" && {
    sleep 0.3
    type_keys "RSLS" 300
    sleep 0.3
    type_keys "Q"
    finish 0
    "$check" sound "$work/sound.raw" "1000:1,1000:50,1000:1,5000:50" || fail "the tones were off"
}

if [ "$failures" -eq 0 ]; then
    echo "end to end: all passed"
    exit 0
fi
echo "end to end: $failures failed"
exit 1
