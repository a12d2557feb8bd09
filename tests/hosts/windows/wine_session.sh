# A Wine session for tests and measurements, sourced by their scripts: an X
# server of its own (tests/e2e/xvfb.sh: Xvfb on the display it picks itself
# through -displayfd, so runs never collide), openbox as the window manager
# (so the program's X window is its client area, with no frame drawn by
# Wine), a Wine prefix made under an X server (a prefix made with no display
# shows no windows later), and a temporary HOME whose ALSA configuration
# gives Wine a sound card. With RESISTOR_WINE_SOUND_CARD set to the
# realtime_file ALSA plugin (realtime_file_pcm.cpp), the card plays in real
# time into WORK/sound.raw, s16 mono 48 kHz as the program renders it, and
# appends to it: a reader empties it first. Without it, ALSA's null device
# takes the sound and nothing is kept.
#
# The prefix is RESISTOR_WINE_PREFIX where that is set: made there by the
# first session that finds none (make_wine_prefix.sh), then used as it is by
# every later one, so a suite makes one prefix for all its tests. Without it,
# each session makes a fresh prefix in its own folder.
#
#   wine_session_start WORK WIDTHxHEIGHT   WORK: an empty folder; sound goes to WORK/sound.raw (see above)
#   wine_session_screen WIDTHxHEIGHT       a fresh X server (and window manager) of that size
#   wine_session_stop                      ends what wine_session_start started

source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/xvfb.sh"

wine_session_openbox=

wine_session_screen() {
    # Wine's processes hold on to the X server they started with.
    [ -n "$XVFB_PID" ] && wineserver --kill 2>/dev/null
    wine_session_stop_x
    start_xvfb "$1" || return 1
    local starts=0
    for _ in $(seq 100); do
        # A busy X server now and then refuses a connection, and openbox
        # then ends at once: it is started again, up to three times.
        if [ -z "$wine_session_openbox" ] || ! kill -0 "$wine_session_openbox" 2>/dev/null; then
            [ "$starts" -ge 3 ] && break
            starts=$((starts + 1))
            openbox --sm-disable >"$wine_session_work/openbox.log" 2>&1 &
            wine_session_openbox=$!
        fi
        # openbox is up once it tells the screen's desktops.
        if xdotool get_num_desktops >/dev/null 2>&1; then
            [ -f "$WINEPREFIX/system.reg" ] && wine_session_keep_server
            return 0
        fi
        sleep 0.1
    done
    echo "openbox did not start: $(head -c 1000 "$wine_session_work/openbox.log")"
    return 1
}

wine_session_start() {
    wine_session_work=$1
    mkdir -p "$wine_session_work/home"
    export HOME="$wine_session_work/home"
    # Wine keeps its server's folder in TMPDIR and leaves it there when the
    # server ends: in the session's own folder it goes with the session.
    mkdir -p "$wine_session_work/tmp"
    export TMPDIR="$wine_session_work/tmp"
    if [ -n "${RESISTOR_WINE_SOUND_CARD:-}" ]; then
        cat >"$HOME/.asoundrc" <<EOF
pcm_type.realtime_file {
    lib "$RESISTOR_WINE_SOUND_CARD"
}
pcm.!default {
    type realtime_file
    file "$wine_session_work/sound.raw"
}
EOF
    else
        printf 'pcm.!default {\n    type null\n}\n' >"$HOME/.asoundrc"
    fi
    export WINEPREFIX="${RESISTOR_WINE_PREFIX:-$wine_session_work/prefix}"
    export WINEDEBUG=-all
    # No Mono or Gecko installer dialogs while the prefix is made.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wine_session_screen "$2" || return 1
    # A prefix made already, by an earlier session: nothing more to do.
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    wineboot --init >"$wine_session_work/wineboot.log" 2>&1
    wineserver --wait
    # Sound through ALSA, so it lands in the file above.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null 2>&1
    wineserver --wait
    wine_session_keep_server
}

# One wineserver for a screen's runs: later starts are quick.
wine_session_keep_server() {
    wineserver --persistent
}

wine_session_stop_x() {
    [ -n "$wine_session_openbox" ] && kill "$wine_session_openbox" 2>/dev/null && wait "$wine_session_openbox" 2>/dev/null
    wine_session_openbox=
    stop_xvfb
}

wine_session_stop() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wineserver --kill 2>/dev/null
    wine_session_stop_x
}

# wine_harness: the end-to-end harness (tests/e2e/harness.sh) set up for a
# program under Wine: up to 20 s for the window, a second start where the
# first shows no window (said so in the log: twice in about 40 runs of the
# suite on a busy machine, `wine` ended with status 1 and wrote nothing, not
# even the line the program writes when it cannot open its window), the window
# activated through openbox before it is focused, and only stdout checked at
# the end, as Wine's own messages may go to stderr; the window's last place
# forgotten in the prefix before each start. On exit the program and the
# session stop and $work goes.
wine_harness() {
    HARNESS_RUNNER=(wine)
    HARNESS_WINDOW_WAIT_S=20
    HARNESS_TRIES=2
    HARNESS_ACTIVATE=1
    HARNESS_STDERR_EMPTY=0
    trap wine_harness_cleanup EXIT
    # The Windows program keeps its window's last place in the prefix's
    # local application data, one folder a user of the prefix.
    forget_place() {
        rm -rf "$work/state" "$WINEPREFIX"/drive_c/users/*/AppData/Local/resistor-decoder
    }
}
wine_harness_cleanup() {
    stop_app
    wine_session_stop
    rm -rf "$work"
}
