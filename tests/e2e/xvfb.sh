# Sourced by every script and harness that needs an X server of its own.
#
#   start_xvfb [WIDTHxHEIGHT [DEPTH]]
#                               a fresh Xvfb (800x600 and 24 bits unless told), DISPLAY exported
#   stop_xvfb                   stops it; also call it from an EXIT trap
#
# The server picks its own display number and reports it through -displayfd
# once it accepts clients, so two runs on one machine never pick the same
# number; the short wait for that number below is all the polling there is.
# XVFB_PID holds its process id, XVFB_LOG the file its messages go to. Safe
# under set -eu.

XVFB_PID=
XVFB_LOG=
_xvfb_dir=

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    XVFB_PID=
    if [ -n "$_xvfb_dir" ]; then rm -rf "$_xvfb_dir"; fi
    _xvfb_dir=
    return 0
}

start_xvfb() {
    local size=${1:-800x600} depth=${2:-24} number=
    stop_xvfb
    _xvfb_dir=$(mktemp -d)
    XVFB_LOG="$_xvfb_dir/xvfb.log"
    # The display number arrives on fd 3, written to a file we watch.
    # XVFB_MEMORY_KB: a server short of memory, its address space limited
    # (the soft limit alone, which `prlimit --pid "$XVFB_PID" --as=unlimited:`
    # lifts again).
    (
        [ -n "${XVFB_MEMORY_KB:-}" ] && ulimit -Sv "$XVFB_MEMORY_KB"
        exec Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp
    ) 3>"$_xvfb_dir/display" >"$XVFB_LOG" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
        number=$(head -n 1 "$_xvfb_dir/display" 2>/dev/null)
        [ -n "$number" ] && break
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    if [ -z "$number" ]; then
        echo "cannot start Xvfb: $(head -c 2000 "$XVFB_LOG")" >&2
        stop_xvfb
        return 1
    fi
    export DISPLAY=":$number"
    return 0
}
