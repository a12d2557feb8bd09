#!/usr/bin/env bash
# The zip a Windows user downloads, made as ./scripts/windows --zip makes it:
# exactly the two .exe files as built, the README and the licence; both texts as
# Notepad reads them (a UTF-8 byte order mark, CRLF line ends, valid UTF-8),
# the README in Russian and English with what a user needs first, the
# licence the project's own.
#
#   check_zip.sh CMAKE WINDOWS_BUILD_DIR VERSION LICENSE
set -u
cmake=$1
dir=$2
version=$3
license=$4
dir=$(cd "$dir" && pwd)
zip="$dir/resistor-decoder-$version-windows-x64.zip"
"$cmake" --build "$dir" --target windows_zip >/dev/null || { echo "building the zip failed"; exit 1; }
[ -f "$zip" ] || { echo "no $zip"; exit 1; }
echo "the zip: $zip, $(stat -c %s "$zip") bytes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

names=$(cd "$work" && "$cmake" -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$names" = "LICENSE.txt README.txt resistor-code.exe resistor-decoder.exe " ] || fail "the zip holds: $names"
(cd "$work" && "$cmake" -E tar xf "$zip") || fail "the zip does not extract"
for exe in resistor-decoder.exe resistor-code.exe; do
    cmp -s "$work/$exe" "$dir/$exe" || fail "$exe is not the one built"
done

for text in README.txt LICENSE.txt; do
    file="$work/$text"
    [ -f "$file" ] || continue
    [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$text does not start with a UTF-8 byte order mark"
    lines=$(wc -l <"$file")
    [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$file")" -eq "$lines" ] || fail "$text: not every line ends in CRLF"
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$text is not valid UTF-8"
done
# The licence word for word, less the byte order mark and the CRs.
tail -c +4 "$work/LICENSE.txt" | tr -d '\r' | cmp -s - "$license" || fail "LICENSE.txt is not the project's LICENSE"

readme=$(tail -c +4 "$work/README.txt" | tr -d '\r')
grep -q '@' <<<"$readme" && fail "README.txt has a setting left unfilled: $(grep '@' <<<"$readme" | head -n 1)"
# What a user needs before anything else, in both languages: the version,
# which Windows, getting past SmartScreen, the keys and the mouse.
while IFS= read -r phrase; do
    grep -qF -- "$phrase" <<<"$readme" || fail "README.txt does not say \"$phrase\""
done <<EOF_PHRASES
Расшифровка цветовой маркировки резисторов $version для Windows
Resistor colour-code decoder $version for Windows
64-разрядная Windows 10 или 11
64-bit Windows 10 or 11
«Подробнее», затем «Выполнить в любом
"More
info", then "Run anyway"
Alt+Enter   полный экран и обратно
Alt+Enter   full screen on and off
Esc         выйти из программы
Esc         leave the program
по цвету легенды - закрашивает им выбранную полосу
on a colour of the legend paints it on the chosen band
по строкам Enter и Del в панели клавиш - действует как эти клавиши
on the key panel's Enter or Del line acts as that key
resistor-code жёлтый фиолетовый красный золотистый
resistor-code yellow violet red gold
LICENSE.txt
EOF_PHRASES
[ "$status" -eq 0 ] && echo "the zip: resistor-decoder.exe, resistor-code.exe, README.txt and LICENSE.txt, as a Windows user gets them"
exit $status
