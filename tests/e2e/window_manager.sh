# Sourced by the harnesses that need a window manager (openbox) on their X
# server, after harness.sh (for fail, work) and xvfb.sh.
#
#   start_wm        openbox on $DISPLAY, once it manages windows
#   stop_wm         ends it; also call it from an EXIT trap
#   geometry WxH X,Y  the window's client area has that size and place (waiting up to 3 s)

wm_pid=

start_wm() {
    local starts=0
    wm_pid=
    for _ in $(seq 100); do
        # A busy X server now and then refuses a connection, and openbox
        # then ends at once: it is started again, up to three times.
        if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
            [ "$starts" -ge 3 ] && break
            starts=$((starts + 1))
            openbox >"$work/openbox.log" 2>&1 &
            wm_pid=$!
        fi
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$work/openbox.log")"
    exit 1
}

stop_wm() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    wm_pid=
    return 0
}

# window_geometry: "WxH X,Y" of $window now.
window_geometry() {
    xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Position/ {p=$2} /Geometry/ {g=$2} END {print g " " p}'
}

geometry() {
    local got
    for _ in $(seq 30); do
        got=$(window_geometry)
        [ "$got" = "$1 $2" ] && return 0
        sleep 0.1
    done
    fail "window is $got, expected $1 $2"
}
