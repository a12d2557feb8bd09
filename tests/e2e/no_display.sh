#!/usr/bin/env bash
# The real binary with no display: one line on stdout, nothing on stderr and
# status 1; with DISPLAY unset, with DISPLAY naming a display where no server
# answers (and XDG_RUNTIME_DIR unset), and with stdout a closed pipe.
set -u
binary=$1
expected="BGI Error: Graphics not initialized (use InitGraph)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run NAME ENV-ARGS...: the program under `env ENV-ARGS`, no window possible.
run() {
    local name=$1 status out err
    shift
    timeout 20 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "$binary" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    if [ "$status" -ne 1 ]; then echo "$name: exit status $status, expected 1"; failures=$((failures + 1)); fi
    if [ "$out" != "$expected" ]; then echo "$name: stdout was: $out"; failures=$((failures + 1)); fi
    if [ -n "$err" ]; then echo "$name: stderr was: $err"; failures=$((failures + 1)); fi
}

run "no DISPLAY" -u DISPLAY

# A display number with no server: no socket and no lock file for it.
dead=
for n in $(seq 64000 64999); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then dead=$n; break; fi
done
run "DISPLAY=:$dead with no server, XDG_RUNTIME_DIR unset" -u XDG_RUNTIME_DIR DISPLAY=":$dead"

# stdout a pipe whose reader has gone: the line cannot be written, and the
# program still ends with status 1 rather than dying of SIGPIPE. The pipe is
# a FIFO opened for reading and writing, then for writing, and its reading
# end closed before the program starts: it has no reader at all.
mkfifo "$work/pipe"
exec 3<>"$work/pipe" 4>"$work/pipe" 3<&-
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$binary" </dev/null >&4 2>"$work/err" 4>&-
status=$?
exec 4>&-
if [ "$status" -ne 1 ]; then echo "closed pipe: exit status $status, expected 1"; failures=$((failures + 1)); fi
if [ -s "$work/err" ]; then echo "closed pipe: stderr was: $(cat "$work/err")"; failures=$((failures + 1)); fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "no display: status 1 and the BGI line, nothing on stderr, also with a dead DISPLAY and a closed pipe"
