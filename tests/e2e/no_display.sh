#!/usr/bin/env bash
# The real binary with no display: one line on stdout and status 1.
set -u
binary=$1
out=$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$binary" </dev/null 2>/tmp/no_display_err.$$)
status=$?
err=$(cat /tmp/no_display_err.$$); rm -f /tmp/no_display_err.$$
expected="BGI Error: Graphics not initialized (use InitGraph)"
if [ "$status" -ne 1 ]; then echo "exit status $status, expected 1"; exit 1; fi
if [ "$out" != "$expected" ]; then echo "stdout was: $out"; exit 1; fi
if [ -n "$err" ]; then echo "stderr was: $err"; exit 1; fi
echo "no display: status 1 and the BGI line"
