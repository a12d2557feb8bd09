#!/usr/bin/env bash
# End to end: the desktop program's options with the real binary. --help,
# --version and refused options without a display; in Xvfb (a bare X server
# and one with openbox): full screen at a whole multiple, --scale, --mute
# with SDL's disk audio driver, the EGA picture pixel for pixel and decoding
# in it, the window icon and the legacy title; sharp scaling where no whole
# multiple fills the space well (full screen on 1366x768 and 1024x768, a
# window dragged to 980x860) and --scaling whole keeping whole multiples.
#
#   options_e2e.sh PATH/TO/resistor-decoder PATH/TO/e2e_check VERSION
set -u
app=$1
check=$2
version=$3
work=$(mktemp -d)
title="Расшифровка цветовой маркировки резисторов"
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/harness.sh"
source "$here/window_manager.sh"

cleanup() {
    stop_app
    stop_wm
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# fresh_display WIDTHxHEIGHT: a fresh X server with no window manager.
fresh_display() {
    stop_wm
    start_xvfb "$1" || exit 1
}

# no_display OPTION...: runs the program without a display; sets out, err, status.
no_display() {
    out=$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" "$@" 2>"$work/err" </dev/null)
    status=$?
    err=$(cat "$work/err")
}

echo "== --help and --version without a display"
no_display --help
[ "$status" -eq 0 ] || fail "--help: status $status"
[ -z "$err" ] || fail "--help wrote to stderr: $err"
[ "$(head -n 1 <<<"$out")" = "Usage: resistor-decoder [OPTION]..." ] || fail "--help begins: $(head -n 1 <<<"$out")"
for option in --fullscreen "--scale N" --scaling --stretch --ega --mute --help --version; do
    grep -q -- "^  $option " <<<"$out" || fail "--help does not describe $option"
done
no_display --version
[ "$status" -eq 0 ] || fail "--version: status $status"
[ "$out" = "resistor-decoder $version" ] || fail "--version printed: $out"
[ -z "$err" ] || fail "--version wrote to stderr: $err"

echo "== options refused with status 2 and one line naming them"
for case in "--bogus-flag|resistor-decoder: unknown option '--bogus-flag' (see --help)" \
            "--scale 0|resistor-decoder: option '--scale' needs a whole number from 1 to 16, not '0' (see --help)" \
            "--scale|resistor-decoder: option '--scale' needs a whole number from 1 to 16 (see --help)" \
            "--scaling smooth|resistor-decoder: option '--scaling' needs 'whole' or 'sharp', not 'smooth' (see --help)" \
            "extra|resistor-decoder: unexpected argument 'extra' (see --help)"; do
    arguments=${case%%|*}
    # shellcheck disable=SC2086
    no_display $arguments
    [ "$status" -eq 2 ] || fail "$arguments: status $status, expected 2"
    [ "$err" = "${case#*|}" ] || fail "$arguments: stderr was: $err"
    [ -z "$out" ] || fail "$arguments wrote to stdout: $out"
done

echo "== a refused option with controls, a newline and a stray byte: escaped, in its one line"
no_display $'--a\e[31mRED\a\nline two\x9b'
[ "$status" -eq 2 ] || fail "controls: status $status, expected 2"
[ "$err" = "resistor-decoder: unknown option '--a\\e[31mRED\\a\\nline two\\x9B' (see --help)" ] ||
    fail "controls: stderr was: $(od -c <<<"$err" | head -n 5)"
echo "== a 100000-byte argument: one short line"
no_display "--$(head -c 99998 /dev/zero | tr '\0' x)"
[ "$status" -eq 2 ] || fail "long argument: status $status, expected 2"
[ "$(wc -l <"$work/err")" -eq 1 ] && [ "$(wc -c <"$work/err")" -le 200 ] ||
    fail "long argument: stderr is $(wc -l <"$work/err") lines, $(wc -c <"$work/err") bytes"

echo "== --help and --version that cannot be written: a line on stderr, status 1"
for case in "--help|>/dev/full" "--version|>/dev/full" "--help|>&-" "--version|>&-"; do
    option=${case%%|*}
    case ${case#*|} in
        ">/dev/full") env -u DISPLAY "$app" "$option" >/dev/full 2>"$work/err" </dev/null ;;
        ">&-") env -u DISPLAY "$app" "$option" >&- 2>"$work/err" </dev/null ;;
    esac
    status=$?
    [ "$status" -eq 1 ] || fail "$option ${case#*|}: status $status, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^resistor-decoder: cannot write the ${option#--} to stdout: " "$work/err" ||
        fail "$option ${case#*|}: stderr was: $(cat "$work/err")"
done

fresh_display 1920x1080
echo "== a refused option with a display opens no window"
timeout 20 "$app" --bogus-flag >/dev/null 2>&1 </dev/null
status=$?
[ "$status" -eq 2 ] || fail "--bogus-flag with a display: status $status"

echo "== --fullscreen on a bare 1920x1080 X server: 2x, 1280x960 at (320, 60), Alt+Enter to a window and back"
start_app -- --fullscreen && {
    geometry 1920x1080 0,0
    compare "" 2 vga 320 60
    type_keys "DDSR"
    compare "DDSR" 2 vga 320 60
    xdotool key alt+Return
    geometry 1280x960 320,60
    compare "DDSR" 2
    xdotool key alt+Return
    geometry 1920x1080 0,0
    compare "DDSR" 2 vga 320 60
    type_keys "Q"
    finish 0
}

echo "== --stretch: full screen filled at 4:3, sharp; with --scaling whole, in uneven blocks"
start_app -- --fullscreen --stretch && {
    geometry 1920x1080 0,0
    compare_sharp "" 1440x1080 vga 240 0
    type_keys "Q"
    finish 0
}
start_app -- --fullscreen --stretch --scaling whole && {
    geometry 1920x1080 0,0
    # 1440x1080 at (240, 0): frame columns 2 or 3 pixels wide, spread evenly.
    compare "" 1440x1080 vga 240 0
    type_keys "Q"
    finish 0
}

echo "== --scale 1 on a 1920x1080 screen: a 640x480 window"
start_app -- --scale 1 && {
    geometry 640x480 640,300
    compare "" 1
    type_keys "Q"
    finish 0
}

echo "== --ega: 640x350 shown at 4:3, pixel for pixel, and a code decoded in that mode"
start_app -- --ega && {
    geometry 1280x960 320,60
    compare "" 2 ega
    code="DDDDDDSR DDDSR UUUUUSR UUUSR"
    type_keys "$code E"
    compare "$code E" 2 ega
    type_keys "Q"
    compare "$code E Q" 2 ega
    type_keys "Q"
    finish 0
}
start_app -- --ega --scale 1 && {
    compare "" 1 ega
    type_keys "DSR USR DDDDSR UUSR E"
    compare "DSR USR DDDDSR UUSR E" 1 ega
    type_keys "QQQQ"
    finish 0
}

echo "== the window's icon and its legacy title"
start_app -- --scale 1 && {
    icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>&1)
    values=$(sed 's/^_NET_WM_ICON = //' <<<"$icon" | tr -d ' ' | tr ',' '\n')
    [ "$(head -n 2 <<<"$values" | tr '\n' x)" = "64x64x" ] || fail "_NET_WM_ICON is not a 64x64 icon: $(head -c 100 <<<"$icon")"
    [ "$(wc -l <<<"$values")" -eq $((2 + 64 * 64)) ] || fail "_NET_WM_ICON holds $(wc -l <<<"$values") values"
    [ "$(tail -n +3 <<<"$values" | sort -u | wc -l)" -gt 8 ] || fail "_NET_WM_ICON is nearly blank"
    "$check" title "$window" "$title" >"$work/title.out" || fail "$(cat "$work/title.out")"
    name=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME)
    [ "$name" = "WM_NAME(COMPOUND_TEXT) = \"$title\"" ] || fail "xprop reads: $name"
    type_keys "Q"
    finish 0
}

echo "== --mute: no audio written (SDL's disk driver), where the same keys without it write tones"
for run in sound mute; do
    rm -f "$work/$run.raw"
    options=()
    [ "$run" = mute ] && options=(--mute)
    start_app SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$run.raw" -- --scale 1 "${options[@]}" && {
        type_keys "RSLS" 300
        compare "RSLS"
        type_keys "Q"
        finish 0
    }
done
[ -s "$work/sound.raw" ] || fail "without --mute no tone was written: the check cannot see tones"
[ -s "$work/mute.raw" ] && fail "--mute wrote $(stat -c %s "$work/mute.raw") bytes of audio"

echo "== with a window manager (openbox): --fullscreen, and Alt+Enter from a window"
start_wm
start_app -- --fullscreen && {
    geometry 1920x1080 0,0
    compare "" 2 vga 320 60
    type_keys "Q"
    finish 0
}
start_app && {
    xdotool key alt+Return
    geometry 1920x1080 0,0
    compare "" 2 vga 320 60
    type_keys "Q"
    finish 0
}

echo "== a window dragged to 980x860 (openbox): the picture sharp at 980x735, centred, after keys too"
start_app -- --scale 1 && {
    xdotool windowsize --sync "$window" 980 860
    compare_sharp "" 980x735 vga 0 62
    type_keys "UUS"
    compare_sharp "UUS" 980x735 vga 0 62
    type_keys "Q"
    finish 0
}
start_app -- --scale 1 --scaling whole && {
    xdotool windowsize --sync "$window" 980 860
    compare "" 1 vga 170 190
    type_keys "Q"
    finish 0
}

echo "== the smallest window: 640x480, as the window asks of the window manager"
start_app -- --scale 2 && {
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    grep -q "program specified minimum size: 640 by 480" <<<"$hints" ||
        fail "the window's size hints are not a 640x480 minimum: $hints"
    type_keys "Q"
    finish 0
}

# Laptop screens, where no whole multiple fills the screen well.
for screen in 1366x768 1024x768; do
    fresh_display "$screen"
    left=$(( (${screen%x*} - 1024) / 2 ))
    echo "== full screen on a bare $screen X server: the picture sharp, 1024x768 at ($left, 0), after keys too; EGA the same"
    start_app -- --fullscreen && {
        geometry "$screen" 0,0
        compare_sharp "" 1024x768 vga "$left" 0
        type_keys "DDSR"
        compare_sharp "DDSR" 1024x768 vga "$left" 0
        type_keys "Q"
        finish 0
    }
    start_app -- --fullscreen --ega && {
        compare_sharp "" 1024x768 ega "$left" 0
        type_keys "DDSR"
        compare_sharp "DDSR" 1024x768 ega "$left" 0
        type_keys "Q"
        finish 0
    }
done
echo "== --scaling whole on the 1024x768 screen: 1x on black"
start_app -- --fullscreen --scaling whole && {
    compare "" 1 vga 192 144
    type_keys "Q"
    finish 0
}

summary "options end to end"
