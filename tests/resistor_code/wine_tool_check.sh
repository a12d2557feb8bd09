#!/usr/bin/env bash
# resistor-code.exe under Wine as a Windows user runs it from a console: the
# colours and a value, Russian names reaching it through the UTF-16 command
# line, its language from the user's UI language (Wine takes it from the
# Unix locale: a Russian one is built here with localedef, as no Russian
# locale need be installed), its statuses and its one-line reasons; and,
# read by objdump, that it stands alone: it imports only Windows' own DLLs.
#
#   wine_tool_check.sh PATH/TO/resistor-code.exe x86_64-w64-mingw32-objdump
set -u
exe=$1
objdump=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../hosts/windows/wine_session.sh"
work=$(mktemp -d)
trap 'wine_session_stop; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" 2>"$work/localedef.log" ||
    { echo "localedef could not build ru_RU.UTF-8: $(cat "$work/localedef.log")"; exit 1; }
wine_session_start "$work" 640x480 || exit 1

# tool LOCALE ARGUMENTS...: stdout (the console's CRs taken off) in $out,
# stderr in $err, the status in $status.
tool() {
    local locale=$1
    shift
    LOCPATH="$work/locale" LC_ALL=$locale wine "$exe" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(tr -d '\r' <"$work/out")
    err=$(tr -d '\r' <"$work/err")
}
expect() {
    local what=$1 want_status=$2 stream=$3 want=$4
    if [ "$status" -ne "$want_status" ]; then
        fail "$what: status $status, not $want_status (stdout: $out; stderr: $err)"
    elif [ "${!stream}" != "$want" ]; then
        fail "$what: $stream is"$'\n'"${!stream}"$'\n'"not"$'\n'"$want"
    else
        echo "ok   $what"
    fi
}

tool C.UTF-8 yellow violet red gold
expect "English names, English UI" 0 out "4.7 kΩ ±5%
range: 4.465 kΩ to 4.935 kΩ
series: E24, as ±5% implies; also in E6, E12, E192
letter code: 4K7J (in Cyrillic 4К7И)"
tool C.UTF-8 Жёлтый желтый КРАСНЫЙ золотистый
expect "Russian names through the UTF-16 command line" 0 out "4.4 kΩ ±5%
range: 4.18 kΩ to 4.62 kΩ
series: not in E24, which ±5% implies; nearest 4.3 kΩ and 4.7 kΩ
letter code: 4K4J (in Cyrillic 4К4И)"
tool ru_RU.UTF-8 bn bk bk rd bn
expect "a Russian UI language" 0 out "10,0 кОм ± 1 %
диапазон: от 9,9 кОм до 10,1 кОм
ряд: E96, как положено при ± 1 %; входит также в E6, E12, E24, E48, E192
буквенный код: 10КР (латиницей 10KF)
с другого конца: коричневый красный чёрный чёрный коричневый — 120 Ом ± 1 %, тоже верный код; стандартное значение — при этом чтении"
tool ru_RU.UTF-8 4,7 кОм
expect "a Russian value" 0 out "жёлтый фиолетовый красный золотистый
4,7 кОм ± 5 %, 4 полосы, буквенный код 4К7И (латиницей 4K7J)"
tool C.UTF-8 --json --bands 5 4к7
expect "JSON" 0 out '{"kind":"value","valid":true,"band_count":5,"bands":["yellow","violet","black","brown","brown"],"ohms":4700,"tolerance_percent":1,"letter_code":{"latin":"4K7F","cyrillic":"4К7Р"}}'
tool C.UTF-8 золотистый красный фиолетовый жёлтый
expect "an invalid code" 1 err "resistor-code: band 1: gold is not a digit; band 4: yellow has no tolerance; read from the other end: yellow violet red gold, 4.7 kΩ ±5%"
tool ru_RU.UTF-8 жёлтый фиолетовый красный
expect "three colours" 2 err "resistor-code: цветов 3, а в коде их четыре или пять (см. --help)"
tool C.UTF-8 --version
expect "--version" 0 out "resistor-code $(sed -n 's/^project(resistor_decoder VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")"

imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
[ "$imports" = "kernel32.dll msvcrt.dll " ] && echo "ok   imports only Windows' own kernel32.dll and msvcrt.dll" ||
    fail "imports: $imports"

[ "$failures" -eq 0 ] && echo "resistor-code.exe under Wine: all passed" || echo "resistor-code.exe under Wine: $failures failed"
[ "$failures" -eq 0 ]
