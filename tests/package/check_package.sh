#!/usr/bin/env bash
# The Debian package as a user meets it: made by CPack from the build, its
# files checked by the desktop's own validators and lintian, installed with
# apt-get, the installed program started in Xvfb and showing the start
# screen, and removed again without a trace.
#
#   check_package.sh BUILD_DIR PATH/TO/e2e_check
# Status 77 (skipped) for the install part when not root and no sudo without
# a password, or when a resistor-decoder package is installed already.
set -u
build=$1
check=$2
work=$(mktemp -d)
installed_by_us=
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/xvfb.sh"
source "$here/../e2e/harness.sh"
# The installed program, found on the PATH, started once.
app=resistor-decoder
HARNESS_TRIES=1

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

cleanup() {
    stop_app
    stop_xvfb
    [ -n "$installed_by_us" ] && as_root apt-get remove -y -qq resistor-decoder >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

echo "== the package"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/out/resistor-decoder_*.deb)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $depends == *libsdl2-2.0-0* ]] || fail "the SDL2 library is not among the dependencies"
[[ $depends == *-dev* ]] && fail "a -dev package among the dependencies"
# lintian exits non-zero on any error it reports.
lintian --suppress-tags initial-upload-closes-no-bugs "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep '^E:' "$work/lintian.log" || cat "$work/lintian.log")"
grep '^[EW]:' "$work/lintian.log"

echo "== its files"
root="$work/root"
dpkg-deb -x "$deb" "$root"
binary="$root/usr/bin/resistor-decoder"
echo "the program: $(stat -c %s "$binary") bytes"
readelf -S "$binary" | grep -q '\.symtab' && fail "the program is not stripped"
desktop-file-validate "$root"/usr/share/applications/resistor-decoder.desktop || fail "desktop-file-validate"
grep -qx 'Icon=resistor-decoder' "$root"/usr/share/applications/resistor-decoder.desktop || fail "no Icon= in the desktop entry"
grep -qx 'Categories=Education;Electronics;' "$root"/usr/share/applications/resistor-decoder.desktop || fail "Categories="
grep -q '^Keywords\[ru\]=.*резистор' "$root"/usr/share/applications/resistor-decoder.desktop || fail "no Russian Keywords="
grep -q '^Keywords=.*resistor' "$root"/usr/share/applications/resistor-decoder.desktop || fail "no English Keywords="
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q '<screenshot type="default">' "$metainfo" || fail "no screenshot in the metainfo"
grep -q '<release version=' "$metainfo" || fail "no release in the metainfo"
for size in 16 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/resistor-decoder.png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    got=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$got" = "${size}x${size}" ] || fail "icon ${size}x${size} is ${got:-missing}"
done
man=$(zcat "$root/usr/share/man/man6/resistor-decoder.6.gz" | MANWIDTH=100 man -l - 2>"$work/man.err")
[ -s "$work/man.err" ] && fail "man: $(cat "$work/man.err")"
for section in OPTIONS KEYS "EXIT STATUS"; do
    grep -q "^$section" <<<"$man" || fail "the manual page has no $section section"
done
for option in --fullscreen --scale --stretch --ega --mute --help --version Alt+Enter Esc; do
    grep -q -- "$option" <<<"$man" || fail "the manual page does not mention $option"
done

[ "$failures" -eq 0 ] || summary package

if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    echo "package: files passed; installing needs root or sudo: skipped"
    exit 77
fi
# One install at a time on this machine, whatever else is running.
exec 9>/tmp/resistor-decoder-package-test.lock
flock 9
if [ "$(dpkg-query -W -f='${db:Status-Status}' resistor-decoder 2>/dev/null)" = installed ]; then
    echo "package: files passed; resistor-decoder is installed on this machine already: install skipped"
    exit 77
fi

echo "== installed with apt-get"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: apt-get install"; exit 1; }
installed_by_us=1
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' >"$work/files"
while read -r file; do
    [ -e "$file" ] || fail "$file is not installed"
done <"$work/files"
[ "$(command -v resistor-decoder)" = /usr/bin/resistor-decoder ] || fail "resistor-decoder is not on the PATH"

echo "== the installed program in Xvfb: the start screen, then Esc"
start_xvfb 800x600 || { fail "cannot start Xvfb"; exit 1; }
start_app && {
    compare ""
    xdotool key Escape
    finish 0
}

echo "== removed with apt-get"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 resistor-decoder >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log"; fail "apt-get remove"; }
installed_by_us=
left=$(dpkg-query -W -f='${db:Status-Status}' resistor-decoder 2>/dev/null)
[ -z "$left" ] || [ "$left" = not-installed ] || fail "dpkg still knows the package as $left"
while read -r file; do
    [ -e "$file" ] && fail "$file is left behind"
done <"$work/files"
for dir in /usr/share/doc/resistor-decoder; do
    [ -e "$dir" ] && fail "$dir is left behind"
done

summary package
