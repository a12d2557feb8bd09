#!/usr/bin/env bash
# End to end: a start-up that cannot hang and signals that end the program,
# with the real binary and a real X server, once idle and once with every
# core busy.
#   - an X server stopped (SIGSTOP) before the start: after the start-up
#     bound, the no-display line and status 1;
#   - SIGTERM or SIGINT a second after such a start: the end within a second,
#     as the signal's default (status 128 + the signal), nothing written;
#   - SIGTERM or SIGINT with the window up (also with a box open): the end in
#     order within a second, status 0, nothing written;
#   - the same with the server stopped under the running program: the end
#     within a second all the same;
#   - a program started with SIGINT ignored (as a shell starts a command in
#     the background) keeps ignoring it, and still ends on SIGTERM.
# The program is started with SIGINT at its default (env --default-signal)
# but for that last case: this script's own background commands ignore it.
# Prints the measured times: the figures for the start-up bound and for the
# time to exit on a signal.
#
#   signals_e2e.sh PATH/TO/resistor-decoder PATH/TO/e2e_check
set -u
app=$1
check=$2
work=$(mktemp -d)
bound_ms=5000   # the start-up bound
grace_ms=600    # what an end in order may take after a signal
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/harness.sh"
HARNESS_RUNNER=(env --default-signal=INT)
no_display_line="BGI Error: Graphics not initialized (use InitGraph)"

# A stopped server takes no signal but SIGCONT: it goes on before it is stopped.
thaw() { [ -n "$XVFB_PID" ] && kill -CONT "$XVFB_PID" 2>/dev/null; return 0; }
freeze() { kill -STOP "$XVFB_PID"; }


cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    stop_busy_loops
    thaw
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# Bash's own clock, read without a fork (a fork can take long on a busy machine).
now_ms() { local microseconds=${EPOCHREALTIME/[.,]/}; echo $((microseconds / 1000)); }

# wait_end LIMIT_MS: true once the program has ended, at most LIMIT_MS after
# `since`; then status and took_ms (from `since`) are set and app_pid cleared.
# The clock is read before each look at the program, so "still running"
# means it was seen running past the limit: on a busy machine reading the
# clock can take long enough that a look taken first would be stale.
wait_end() {
    local at
    while :; do
        at=$(now_ms)
        kill -0 "$app_pid" 2>/dev/null || break
        [ $((at - since)) -ge "$1" ] && return 1
        sleep 0.005
    done
    took_ms=$(($(now_ms) - since))
    wait "$app_pid"
    status=$?
    app_pid=
    return 0
}

# gone NAME LIMIT_MS STATUS STDOUT: the program ends within LIMIT_MS of
# `since` with STATUS, having written STDOUT ("" for nothing) and nothing on
# stderr. STATUS "0/143": 0, or 143 from an end after the grace.
gone() {
    local name=$1 limit=$2
    if ! wait_end "$limit"; then
        fail "$name: still running $limit ms on"
        kill -KILL "$app_pid"
        wait "$app_pid" 2>/dev/null
        app_pid=
        return 0
    fi
    echo "$name: ended after $took_ms ms with status $status"
    local want=${3%/*} late=
    [ "$want" != "$3" ] && late=${3#*/}
    if [ -n "$late" ] && [ "$status" -eq "$late" ] && [ "$took_ms" -ge "$grace_ms" ]; then
        echo "note: the end in order took more than $grace_ms ms, and the signal's default ended the program"
    elif [ "$status" -ne "$want" ]; then
        fail "$name: exit status $status, expected $want"
    fi
    [ "$(cat "$work/stdout")" = "$4" ] || fail "$name: stdout was: $(head -c 200 "$work/stdout")"
    [ -s "$work/stderr" ] && fail "$name: stderr was: $(head -c 2000 "$work/stderr")"
    return 0
}

# The program started on a display that will not answer: no window to wait for.
start_blind() {
    "${HARNESS_RUNNER[@]}" "$app" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null &
    app_pid=$!
    since=$(now_ms)
}

signal_number() { kill -l "$1"; }

# The status of the end in order after SIGNAL: 0. With every core busy that
# end can now and then take longer than the program grants it (600 ms), and
# the signal's default ends it instead: "0/143" lets gone take that status
# too, but only from an end that came after those 600 ms.
orderly_status() {
    if [ "$load" = idle ]; then echo 0; else echo "0/$((128 + $(signal_number "$1")))"; fi
}

run_cases() {
    local load=$1 signal
    start_xvfb 800x600 || exit 1

    echo "== the X server stopped before the start ($load): the bound, then the no-display line"
    freeze
    start_blind
    # Well before the bound the program is still waiting for the display.
    if wait_end $((bound_ms - 1000)); then
        fail "gave up after $took_ms ms, before the bound of $bound_ms ms (status $status)"
    fi
    [ -n "$app_pid" ] && gone "stopped server ($load)" $((bound_ms + 2000)) 1 "$no_display_line"

    for signal in TERM INT; do
        echo "== SIG$signal a second after a start on the stopped server ($load)"
        start_blind
        sleep 1
        kill -s "$signal" "$app_pid"
        since=$(now_ms)
        gone "SIG$signal during the start-up ($load)" 1000 $((128 + $(signal_number "$signal"))) ""
    done

    echo "== SIGINT ignored from the start ($load): no effect during the start-up; SIGTERM ends it"
    HARNESS_RUNNER=()
    start_blind
    sleep 1
    kill -s INT "$app_pid"
    since=$(now_ms)
    wait_end 1000 && fail "SIGINT, ignored from the start, ended the program (status $status)"
    if [ -n "$app_pid" ]; then
        kill -s TERM "$app_pid"
        since=$(now_ms)
        gone "SIGTERM after an ignored SIGINT ($load)" 1000 $((128 + $(signal_number TERM))) ""
    fi
    HARNESS_RUNNER=(env --default-signal=INT)
    thaw

    echo "== SIGINT ignored from the start ($load): no effect with the window up"
    HARNESS_RUNNER=()
    start_app && {
        kill -s INT "$app_pid"
        since=$(now_ms)
        wait_end 1000 && fail "SIGINT, ignored from the start, ended the program with the window up (status $status)"
        if [ -n "$app_pid" ]; then
            type_keys "DS"
            compare "DS"
            type_keys "Q"
            finish 0
        fi
    }
    HARNESS_RUNNER=(env --default-signal=INT)

    for signal in TERM INT; do
        echo "== SIG$signal with the window up ($load): the end in order"
        start_app && {
            type_keys "DDSR"
            compare "DDSR"
            kill -s "$signal" "$app_pid"
            since=$(now_ms)
            gone "SIG$signal with the window up ($load)" 1000 "$(orderly_status "$signal")" ""
        }
    done

    echo "== SIGTERM while a box is open and its tone sounds ($load)"
    start_app && {
        type_keys "E"
        # The tone has started SDL's audio, and its threads with it: none may
        # run below the program's own priority (SDL asks nice 19 for its
        # device watch, which a busy machine then gets round to ending, and
        # so the whole program, only seconds after a signal).
        if [ "$load" = idle ]; then
            sleep 0.3
            lowered=$(ps -L -o nice=,comm= -p "$app_pid" | awk -v main="$(ps -o nice= -p "$app_pid")" '$1 != main')
            [ -n "$lowered" ] && fail "threads below the program's priority: $lowered"
        fi
        kill -s TERM "$app_pid"
        since=$(now_ms)
        gone "SIGTERM with a box ($load)" 1000 "$(orderly_status TERM)" ""
    }

    echo "== SIGTERM with the window up and the X server stopped under it ($load)"
    start_app && {
        compare ""
        freeze
        kill -s TERM "$app_pid"
        since=$(now_ms)
        # The end in order cannot reach the server; the signal's default ends it.
        if wait_end 1000; then
            echo "SIGTERM with the server stopped ($load): ended after $took_ms ms with status $status"
            [ "$status" -eq 0 ] || [ "$status" -eq $((128 + $(signal_number TERM))) ] ||
                fail "stopped server under the window: exit status $status"
        else
            fail "SIGTERM with the server stopped under the window ($load): still running after 1000 ms"
        fi
        thaw
    }
    stop_xvfb
}

run_cases idle
start_busy_loops
run_cases "every core busy"
stop_busy_loops

summary "start-up bound and signals end to end"
