# Sourced by the end-to-end harnesses that drive the real program in an X
# server: it started and its window found, key scripts typed, the window
# compared with the frame the headless host shows, its end checked, failures
# counted and summed up. Safe under set -u.
#
# The harness sets, before it calls these:
#   app     the program (a path, or a name found on the PATH)
#   check   e2e_check, which knows the key table and compares frames
#   work    a folder of its own; the program's output goes to work/stdout and
#           work/stderr, the last comparison to work/compare.out
# and reads:
#   window  the program's X window, once start_app (or launch) found it
#   app_pid its process, until finish has seen it end
#
#   fail MESSAGE...                        says it, and counts one failure
#   launch [VAR=value ...] [-- OPTION ...] starts the program; true once its window is shown
#   start_app [VAR=value ...] [-- OPTION ...]
#                                          launch, tried again once if no window came, then
#                                          the window focused and the pointer over it
#   type_keys SCRIPT [DELAY_MS]            the key script typed, its X key names from the key table
#   compare SCRIPT [SCALE [MODE [X Y]]]    the window shows what the headless host shows after
#                                          SCRIPT (at 1x filling the window unless told)
#   compare_sharp SCRIPT WxH [MODE [X Y]]  the same for a picture scaled sharp to WxH
#   wait_for_tones FILE LENGTHS            true once the capture FILE holds the tones LENGTHS
#                                          (e2e_check sound's list), waiting up to 10 s for them
#   finish STATUS                          the program ends with STATUS, nothing on stdout or stderr
#   stop_app                               ends the program if it still runs; for EXIT traps
#   summary NAME                           "NAME: all passed" and status 0, or the failures and 1
#
# Where the programs differ, set after sourcing:
#   HARNESS_RUNNER=(wine)     what runs the program (nothing: the program itself)
#   HARNESS_WINDOW_WAIT_S=20  how long launch waits for the window (10 s)
#   HARNESS_TRIES=1           starts start_app makes before it fails (2)
#   HARNESS_ACTIVATE=1        start_app activates the window through the window manager first
#   HARNESS_STDERR_EMPTY=0    finish lets the program (or what runs it) write to stderr
#
# The program keeps its window's last place in work/state (XDG_STATE_HOME),
# forgotten (forget_place) before every launch so each opens in the usual
# place, unless HARNESS_KEEP_PLACE=1; a harness whose program keeps it
# elsewhere defines forget_place again.

HARNESS_RUNNER=()
HARNESS_WINDOW_WAIT_S=10
HARNESS_TRIES=2
HARNESS_ACTIVATE=0
HARNESS_STDERR_EMPTY=1
HARNESS_KEEP_PLACE=0
failures=0
app_pid=
window=

# Every core busy: one busy loop per core, until stop_busy_loops.
busy_pids=()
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

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    return 0
}

forget_place() {
    rm -rf "$work/state"
}

stop_app() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null; fi
    return 0
}

launch() {
    local vars=() told=
    while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    [ $# -gt 0 ] && told=" for $*"
    [ "$HARNESS_KEEP_PLACE" = 1 ] || forget_place
    env XDG_STATE_HOME="$work/state" "${vars[@]}" "${HARNESS_RUNNER[@]}" "$app" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null &
    app_pid=$!
    window=
    for _ in $(seq $((HARNESS_WINDOW_WAIT_S * 10))); do
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "no window after $HARNESS_WINDOW_WAIT_S s$told; its stderr: $(head -c 2000 "$work/stderr")"
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null
    else
        wait "$app_pid"
        echo "the program ended with status $? before showing a window$told; its stdout: $(head -c 200 "$work/stdout");" \
             "its stderr: $(head -c 2000 "$work/stderr")"
    fi
    app_pid=
    return 1
}

# A start that shows no window is tried once more, and said so with the
# program's stderr: once in a CI run a start showed no window for 10 s, and
# the cause is not known yet.
start_app() {
    local try=1
    until launch "$@"; do
        if [ "$try" -ge "$HARNESS_TRIES" ]; then
            fail "no window appeared"
            return 1
        fi
        try=$((try + 1))
        echo "note: starting again"
    done
    # Under a window manager the window takes the focus only once it is active.
    [ "$HARNESS_ACTIVATE" = 1 ] && xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 5 5
}

type_keys() {
    local names
    names=$("$check" keysyms "$1") || { fail "no X key names for \"$1\""; return 1; }
    [ -z "$names" ] && return 0
    # shellcheck disable=SC2086  # one word a key
    xdotool key --delay "${2:-30}" $names
}

compare() {
    local script=$1
    shift
    [ $# -eq 0 ] && set -- 1
    "$check" compare "$window" "$script" "$@" >"$work/compare.out" || fail "$(cat "$work/compare.out")"
}

compare_sharp() {
    local script=$1
    shift
    "$check" compare-sharp "$window" "$script" "$@" >"$work/compare.out" || fail "$(cat "$work/compare.out")"
}

# The audio driver writes the capture at its own pace: the last tone may
# reach the file some time after the key that sounded it.
wait_for_tones() {
    for _ in $(seq 100); do
        "$check" sound "$1" "$2" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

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
    if [ "$HARNESS_STDERR_EMPTY" = 1 ] && [ -s "$work/stderr" ]; then
        fail "the program wrote to stderr: $(head -c 2000 "$work/stderr")"
    fi
    return 0
}

summary() {
    if [ "$failures" -eq 0 ]; then
        echo "$1: all passed"
        exit 0
    fi
    echo "$1: $failures failed"
    exit 1
}
