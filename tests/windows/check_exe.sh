#!/usr/bin/env bash
# The .exe stands alone: every DLL it imports is one of Windows' own, so no
# DLL of ours or of the compiler's runtime (libstdc++, libgcc, winpthread)
# has to sit beside it; and it carries its icon, its version information
# and its manifest as resources.
#
#   check_exe.sh x86_64-w64-mingw32-objdump PROGRAM.exe
set -u
objdump=$1
program=$2
headers=$("$objdump" -p "$program") || exit 1
status=0

system_dlls="kernel32.dll user32.dll gdi32.dll winmm.dll msvcrt.dll"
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
exit $status
