#!/usr/bin/env bash
# The .exe stands alone: every DLL it imports is one of Windows' own, so no
# DLL of ours or of the compiler's runtime (libstdc++, libgcc, winpthread)
# has to sit beside it.
#
#   check_imports.sh x86_64-w64-mingw32-objdump PROGRAM.exe
set -u
objdump=$1
program=$2
system_dlls="kernel32.dll user32.dll gdi32.dll winmm.dll msvcrt.dll"
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
if [ -z "$imports" ]; then
    echo "no imports read from $program"
    exit 1
fi
status=0
for dll in $imports; do
    case " $system_dlls " in
        *" $dll "*) echo "imports $dll: part of Windows" ;;
        *) echo "imports $dll: not a system DLL"; status=1 ;;
    esac
done
exit $status
