#!/usr/bin/env bash
# The .exe stands alone: every DLL it imports is one of Windows' own, so no
# DLL of ours or of the compiler's runtime (libstdc++, libgcc, winpthread)
# has to sit beside it; and it carries its icon, its version information
# and its manifest as resources, every one tagged Russian, the version's
# strings in the Russian block with who made it and the copyright.
#
#   check_exe.sh x86_64-w64-mingw32-objdump PROGRAM.exe
set -u
objdump=$1
program=$2
headers=$("$objdump" -p "$program") || exit 1
status=0

system_dlls="kernel32.dll user32.dll gdi32.dll winmm.dll msvcrt.dll shell32.dll ole32.dll"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "no imports read from $program"; exit 1; }
for dll in $imports; do
    case " $system_dlls " in
        *" $dll "*) echo "imports $dll: part of Windows" ;;
        *) echo "imports $dll: not a system DLL"; status=1 ;;
    esac
done

# The resource types at the top of the resource directory.
types=$(sed -n 's/^[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' <<<"$headers")
for wanted in "3 icon" "e group icon" "10 version information" "18 manifest"; do
    if grep -qx "${wanted%% *}" <<<"$types"; then
        echo "resources: ${wanted#* }"
    else
        echo "resources: no ${wanted#* }"
        status=1
    fi
done
# The language level of the resource directory: 0x419 is Russian (Russia).
languages=$(sed -n 's/^[0-9a-f]*       Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' <<<"$headers" | sort | uniq -c)
if [ -n "$languages" ] && [ "$(awk '{ print $2 }' <<<"$languages")" = 419 ]; then
    echo "resources: all $(awk '{ print $1 }' <<<"$languages") tagged Russian"
else
    echo "resources: not all tagged Russian (count, language):" $languages
    status=1
fi

# The version's strings are UTF-16: each key followed by its value.
strings=$("${objdump%objdump}strings" -el "$program")
for pair in "CompanyName=the resistor-decoder authors" \
            "LegalCopyright=Copyright (c) the resistor-decoder authors" \
            "OriginalFilename=resistor-decoder.exe"; do
    if [ "$(grep -xF -m1 -A1 "${pair%%=*}" <<<"$strings" | sed -n 2p)" = "${pair#*=}" ]; then
        echo "version: ${pair%%=*} \"${pair#*=}\""
    else
        echo "version: no ${pair%%=*} \"${pair#*=}\""
        status=1
    fi
done
grep -qxF 041904B0 <<<"$strings" && echo "version: its strings in the Russian block" ||
    { echo "version: no Russian (041904B0) string block"; status=1; }
# The Russian description, as UTF-16LE bytes in hex.
hex() { od -An -tx1 -v | tr -d ' \n'; }
description=$(printf '%s' "Расшифровка цветовой маркировки резисторов" | iconv -f UTF-8 -t UTF-16LE | hex)
hex <"$program" | grep -q "$description" && echo "version: the Russian description" ||
    { echo "version: no Russian description"; status=1; }
exit $status
