#!/usr/bin/env bash
# The Debian package as a user meets it: made by CPack from the build, its
# files checked by the desktop's own validators and lintian, the command-line
# tool run and its manual pages read, installed with
# apt-get, the installed program started in Xvfb and showing the start
# screen, and removed again without a trace.
#
#   check_package.sh BUILD_DIR PATH/TO/e2e_check
# Status 77 (skipped) for the install part when not root and no sudo without
# a password, or when a resistor-decoder package is installed already.
set -u
# The checks set the locale they need: a UTF-8 one for the Russian texts (the
# C.UTF-8 locale is part of every Debian), the C locale where a check says so.
export LC_ALL=C.UTF-8
unset LANGUAGE
build=$1
check=$2
work=$(mktemp -d)
# lintian leaves a cache file in TMPDIR: in the work folder it goes with it.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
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
    # What man-db cached of the pages goes with the package.
    [ -n "$installed_by_us" ] && as_root rm -f /var/cache/man/cat6/resistor-decoder.6.gz \
        /var/cache/man/ru/cat6/resistor-decoder.6.gz /var/cache/man/cat1/resistor-code.1.gz \
        /var/cache/man/ru/cat1/resistor-code.1.gz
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
# man_page PAGE LOCALE [man options]: the page as man shows it in that locale;
# troff's and man's warnings, if any, in $work/man.err.
man_page() {
    zcat "$1" | LC_ALL=$2 MANWIDTH=100 man --warnings "${@:3}" -l - 2>"$work/man.err"
}
# The page's text as one line, its justification's spaces as one, for
# looking up phrases that may wrap.
flat() { tr -s ' \n' '  ' <<<"$1"; }
# The English page, in the C locale of a minimal system or a cron job: no
# warning and nothing the C locale cannot show, so what man-db caches of it
# reads right in every locale.
english="$root/usr/share/man/man6/resistor-decoder.6.gz"
man=$(man_page "$english" C)
[ -s "$work/man.err" ] && fail "man in the C locale: $(cat "$work/man.err")"
LC_ALL=C grep -q '[^ -~]' <<<"$man" && fail "the English page shows characters beyond ASCII: $(LC_ALL=C grep '[^ -~]' <<<"$man")"
man_page "$english" C.UTF-8 >/dev/null
[ -s "$work/man.err" ] && fail "man under UTF-8: $(cat "$work/man.err")"
grep -q "Om, kOm, MOm, GOm" <<<"$(flat "$man")" || fail "the English page does not name the units"
# The Russian page, with the same sections and keys, shown under UTF-8.
russian="$root/usr/share/man/ru/man6/resistor-decoder.6.gz"
[ -f "$russian" ] || fail "no Russian manual page"
ru=$(man_page "$russian" C.UTF-8)
[ -s "$work/man.err" ] && fail "man on the Russian page: $(cat "$work/man.err")"
grep -q "номинал (Ом, кОм, МОм или ГОм" <<<"$(flat "$ru")" || fail "the Russian page does not name the units"
# The translation has every section of the English page (the C-locale note's
# heading not counted).
sections() { zcat "$1" | grep -c '^\.SH'; }
[ "$(sections "$russian")" -eq "$(($(sections "$english") + 1))" ] ||
    fail "the Russian page has $(($(sections "$russian") - 1)) sections, the English one $(sections "$english")"
# In the C locale it says in English what it is and how to show it.
ru_c=$(man_page "$russian" C)
[ -s "$work/man.err" ] && fail "man on the Russian page in the C locale: $(cat "$work/man.err")"
grep -q "needs a UTF-8 locale" <<<"$ru_c" || fail "the Russian page in the C locale: $ru_c"
for page in "English|man|OPTIONS|KEYS|EXIT STATUS" "Russian|ru|ПАРАМЕТРЫ|КЛАВИШИ|КОД ЗАВЕРШЕНИЯ"; do
    IFS='|' read -r name text options keys status <<<"$page"
    for section in "$options" "$keys" "$status"; do
        grep -q "^$section" <<<"${!text}" || fail "the $name manual page has no $section section"
    done
    for option in --fullscreen --scale --scaling --stretch --ega --mute --help --version Alt+Enter Esc Del Space \
        "BGI Error: Graphics not initialized (use InitGraph)"; do
        grep -q -- "$option" <<<"$(flat "${!text}")" || fail "the $name manual page does not mention $option"
    done
done

echo "== the command-line tool and its pages"
tool="$root/usr/bin/resistor-code"
echo "the tool: $(stat -c %s "$tool") bytes"
readelf -S "$tool" | grep -q '\.symtab' && fail "the tool is not stripped"
[ "$(LANG=C "$tool" 4k7 | head -n 1)" = "yellow violet red gold" ] || fail "the packaged tool: $(LANG=C "$tool" 4k7 2>&1)"
[ "$(LC_ALL=ru_RU.UTF-8 "$tool" 4k7 | head -n 1)" = "жёлтый фиолетовый красный золотистый" ] ||
    fail "the packaged tool in Russian: $(LC_ALL=ru_RU.UTF-8 "$tool" 4k7 2>&1)"
tool_en="$root/usr/share/man/man1/resistor-code.1.gz"
tool_ru="$root/usr/share/man/ru/man1/resistor-code.1.gz"
tool_man=$(man_page "$tool_en" C)
[ -s "$work/man.err" ] && fail "man on the tool's page in the C locale: $(cat "$work/man.err")"
LC_ALL=C grep -q '[^ -~]' <<<"$tool_man" && fail "the tool's English page shows characters beyond ASCII: $(LC_ALL=C grep '[^ -~]' <<<"$tool_man")"
tool_man_ru=$(man_page "$tool_ru" C.UTF-8)
[ -s "$work/man.err" ] && fail "man on the tool's Russian page: $(cat "$work/man.err")"
grep -q "needs a UTF-8 locale" <<<"$(flat "$(man_page "$tool_ru" C)")" || fail "the tool's Russian page in the C locale"
[ "$(sections "$tool_ru")" -eq "$(($(sections "$tool_en") + 1))" ] ||
    fail "the tool's Russian page has $(($(sections "$tool_ru") - 1)) sections, the English one $(sections "$tool_en")"
for page in "English|tool_man|OPTIONS|JSON|EXIT STATUS" "Russian|tool_man_ru|ПАРАМЕТРЫ|JSON|КОД ЗАВЕРШЕНИЯ"; do
    IFS='|' read -r name text options json status <<<"$page"
    for section in "$options" "$json" "$status"; do
        grep -q "^$section" <<<"${!text}" || fail "the tool's $name manual page has no $section section"
    done
    for word in --bands --tolerance --json --help --version LC_MESSAGES other_end tolerance_percent nearest_below_ohms \
        no_tolerance_colour resistor-decoder; do
        grep -q -- "$word" <<<"$(flat "${!text}")" || fail "the tool's $name manual page does not mention $word"
    done
done

[ "$failures" -eq 0 ] || summary package

if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    echo "package: files passed; installing needs root or sudo: skipped"
    exit 77
fi
# One install at a time on this machine, whatever else is running: a lock on
# dpkg's own folder, which every machine has, so no lock file is left behind.
exec 9</var/lib/dpkg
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

echo "== the installed manual pages, as man finds them"
# First in the C locale, as on a minimal system: man-db keeps what it shows
# in its cache and serves that later in other locales too, so the page must
# come out right there.
installed_man=$(LC_ALL=C man --warnings resistor-decoder 2>"$work/man.err")
[ -s "$work/man.err" ] && fail "man resistor-decoder in the C locale: $(cat "$work/man.err")"
grep -q "Om, kOm, MOm, GOm" <<<"$(flat "$installed_man")" || fail "man resistor-decoder in the C locale: $installed_man"
# Then under UTF-8, from the cache or not: the same words.
utf8_man=$(man resistor-decoder 2>&1)
grep -q "Om, kOm, MOm, GOm" <<<"$(flat "$utf8_man")" || fail "man resistor-decoder under UTF-8: $utf8_man"
ru=$(man --warnings -L ru resistor-decoder 2>&1)
grep -q "^КЛАВИШИ" <<<"$ru" || fail "man -L ru resistor-decoder: $ru"
[ "$(command -v resistor-code)" = /usr/bin/resistor-code ] || fail "resistor-code is not on the PATH"
tool_man=$(LC_ALL=C man --warnings resistor-code 2>"$work/man.err")
[ -s "$work/man.err" ] && fail "man resistor-code in the C locale: $(cat "$work/man.err")"
grep -q "^EXIT STATUS" <<<"$tool_man" || fail "man resistor-code: $tool_man"
tool_ru=$(man --warnings -L ru resistor-code 2>&1)
grep -q "^КОД ЗАВЕРШЕНИЯ" <<<"$tool_ru" || fail "man -L ru resistor-code: $tool_ru"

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
as_root rm -f /var/cache/man/cat6/resistor-decoder.6.gz /var/cache/man/ru/cat6/resistor-decoder.6.gz \
    /var/cache/man/cat1/resistor-code.1.gz /var/cache/man/ru/cat1/resistor-code.1.gz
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
