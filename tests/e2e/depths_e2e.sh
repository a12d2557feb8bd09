#!/usr/bin/env bash
# End to end: the picture right on X servers of every depth the desktop
# program can be given: 8 bits (the DirectColor visual SDL picks, and
# PseudoColor and StaticColor windows), 15, 16, 24 and 30 bits (deep colour,
# where SDL has no window surface). The window is compared with the
# headless frame in palette terms (e2e_check compare-palette): each colour
# one pixel value at every place it shows, no two colours the same value,
# and each value showing its colour through the window's colormap. At 16
# bits, also a start on a display that refused the program's first try.
#
#   depths_e2e.sh PATH/TO/resistor-decoder PATH/TO/e2e_check PATH/TO/refusing_display
set -u
app=$1
check=$2
refusing=$3
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/harness.sh"

proxy_pid=
cleanup() {
    stop_app
    [ -n "$proxy_pid" ] && kill "$proxy_pid" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# compare_palette SCRIPT SCALE [X Y]: the window after SCRIPT, in palette terms.
compare_palette() {
    if "$check" compare-palette "$window" "$@" >"$work/compare.out"; then
        sed 's/: the window shows the headless frame; \([0-9]*\) colours.*/: \1 colours, each its own pixel value/' "$work/compare.out"
    else
        fail "depth $depth$visual_note: $(cat "$work/compare.out")"
    fi
}

# The start screen, an error box (red), a decoded code's box (pink), at 1x.
screens_at_1x() {
    start_app "$@" -- --scale 1 && {
        compare_palette "" 1
        type_keys "E"
        compare_palette "E" 1
        code="DDSR DDDSR UUUUSR DDSR"
        type_keys "Q $code E"
        compare_palette "E Q $code E" 1
        type_keys "QQ"
        finish 0
    }
}

# 2x in a window, also unmapped and mapped again, and full screen on the bare
# server: 2x centred on black.
screens_scaled() {
    start_app -- --scale 2 && {
        compare_palette "" 2
        type_keys "RRSD"
        compare_palette "RRSD" 2
        "$check" remap "$window" >"$work/remap.out" || fail "depth $depth: $(cat "$work/remap.out")"
        xdotool windowfocus --sync "$window"
        compare_palette "RRSD" 2
        type_keys "Q"
        finish 0
    }
    start_app -- --fullscreen && {
        compare_palette "" 2 60 45
        type_keys "Q"
        finish 0
    }
}

# A display that refuses the first connection, as a busy server now and then
# does: the program tries again, and that window must be made as a first
# try's is, with no GPU (SDL forgets its hints at each SDL_Quit; while the
# picture went through SDL's window surface, a second try without them came
# up through OpenGL, with another visual and SDL's own uneven colour ramps).
screens_after_a_refusal() {
    local proxied
    coproc PROXY { exec "$refusing" "$DISPLAY"; }
    proxy_pid=$PROXY_PID
    read -r proxied <&"${PROXY[0]}" || { fail "refusing_display did not start"; return; }
    echo "== depth $depth, the first try refused"
    visual_note=", the first try refused"
    start_app DISPLAY="$proxied" -- --scale 2 && {
        compare_palette "" 2
        grep -q 'libGL' "/proc/$app_pid/maps" && fail "depth $depth$visual_note: OpenGL's libraries are loaded"
        type_keys "Q"
        finish 0
    }
    kill "$proxy_pid"
    wait "$proxy_pid" 2>/dev/null
    proxy_pid=
}

for depth in 8 15 16 24 30; do
    echo "== depth $depth"
    visual_note=
    start_xvfb 1400x1050 "$depth" || exit 1
    screens_at_1x
    screens_scaled
    if [ "$depth" = 8 ]; then
        # SDL itself picks the DirectColor visual of an 8-bit server; a
        # window of another visual is asked for by SDL's own hint.
        for class in PseudoColor StaticColor; do
            id=$("$check" visual "$class" 8) || { fail "no 8-bit $class visual on Xvfb"; continue; }
            echo "== depth 8, a $class window (visual $id)"
            visual_note=", $class"
            screens_at_1x SDL_VIDEO_X11_WINDOW_VISUALID="$id"
        done
    fi
    [ "$depth" = 16 ] && screens_after_a_refusal
    stop_xvfb
done

# A server that cannot make the pixmap the window's first frame is painted
# into (BadAlloc, its memory limited): the program goes on, and its paint
# after the map shows the picture. On a PseudoColor window that paint waits
# for colour cells, and Xlib hands out the pixmap's error meanwhile.
depth=8
visual_note=", PseudoColor, no memory for the window's background"
echo "== depth 8, a PseudoColor window on a server with no memory for its background"
start_xvfb 2560x1920 8 || exit 1
# What the server takes once a client has come (it makes its keymap then).
"$check" visual PseudoColor 8 >/dev/null
used_kb=$(awk '/^VmPeak:/ { print $2 }' "/proc/$XVFB_PID/status")
stop_xvfb
# The 2560x1920 window's 8-bit pixmap takes 4,800 KB: the server is given half of it.
XVFB_MEMORY_KB=$((used_kb + 2400)) start_xvfb 2560x1920 8 || exit 1
if "$check" pixmap-refused 2560 1920 >"$work/pixmap.out"; then
    id=$("$check" visual PseudoColor 8)
    start_app SDL_VIDEO_X11_WINDOW_VISUALID="$id" -- --scale 4 && {
        # The window is up, its pixmap refused: the server may have its
        # memory back for the check, whose 4,800 KB image it may have to
        # hold while a busy machine reads it.
        prlimit --pid "$XVFB_PID" --as=unlimited:
        compare_palette "" 4
        type_keys "Q"
        finish 0
    }
else
    fail "depth 8: the limited server still makes the pixmap: $(cat "$work/pixmap.out")"
fi
stop_xvfb

summary "every depth end to end"
