#!/usr/bin/env bash
# The layering check against a copy of the tree with one include added per
# case: the tree as it is passes, each break fails with its own line however
# the include is written (as the compiler would read it), and the includes
# the rules allow still pass.
set -euo pipefail
check=$(dirname "$0")/check_layering.sh
src=${1:?usage: check_layering_tests.sh SRC_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file to add the include to | the include as written | what the check must say ("" = it passes)
cases=(
    "scene/bands_cursor.cpp|#include \"editor/band_editor.h\"|a subsystem reaches up: scene/bands_cursor.cpp includes editor/band_editor.h"
    "editor/band_registers.cpp|#include \"decoder/decode_bands.h\"|a subsystem reaches up: editor/band_registers.cpp includes decoder/decode_bands.h"
    "font/glyph_table.cpp|#include \"scene/layout.h\"|a subsystem reaches up: font/glyph_table.cpp includes scene/layout.h"
    "pc/graphics.cpp|#include \"font/glyph_table.h\"|pc/ reaches up: pc/graphics.cpp includes font/glyph_table.h"
    "decoder/result.cpp|#include \"hosts/pointer.h\"|the program reaches into the hosts: decoder/result.cpp includes hosts/pointer.h"
    "editor/band_editor.cpp|#include \"shell/program_view.h\"|the program reads its own view, which is the hosts': editor/band_editor.cpp includes shell/program_view.h"
    "hosts/pointer.cpp|#include \"scene/layout.h\"|a host reaches into the program past its view: hosts/pointer.cpp includes scene/layout.h"
    "hosts/editor_narrator.cpp|#include \"editor/band_editor.h\"|a host reaches into the program past its view: hosts/editor_narrator.cpp includes editor/band_editor.h"
    "hosts/sdl/main.cpp|#include \"decoder/message_box.h\"|a host reaches into the program past its view: hosts/sdl/main.cpp includes decoder/message_box.h"
    "hosts/key_queue.cpp|#include \"shell/main_routine.h\"|a host reaches into the program past its view: hosts/key_queue.cpp includes shell/main_routine.h"
    "scene/layout.h|#include \"scene/bands_cursor.h\"|modules include each other in a loop:"
    "hosts/key_queue.cpp|#include \"shell/program_view.h\"|"
    "hosts/web/web_main.cpp|#include \"shell/main_routine.h\"|"
    "decoder/result.cpp|#include \"editor/band_registers.h\"|"
    # Written in the other ways the compiler reads.
    "hosts/pointer.cpp|#include <scene/layout.h>|a host reaches into the program past its view: hosts/pointer.cpp includes scene/layout.h"
    "scene/bands_cursor.cpp|  #  include \"editor/band_editor.h\"|a subsystem reaches up: scene/bands_cursor.cpp includes editor/band_editor.h"
    "hosts/editor_narrator.cpp|#include \"../editor/band_editor.h\"|a host reaches into the program past its view: hosts/editor_narrator.cpp includes editor/band_editor.h"
    "font/glyph_table.cpp|#include \"font/../scene/layout.h\"|a subsystem reaches up: font/glyph_table.cpp includes scene/layout.h"
    "hosts/sdl/sdl_host.cpp|#include \"../key_queue.h\"|"
)

failures=0
run_case() {  # $1 = what the check must say, "" when it must pass
    local status=0
    "$check" "$work/src" >"$work/out" 2>"$work/err" || status=$?
    if [ -z "$1" ]; then
        [ "$status" -eq 0 ] && return 0
        echo "FAIL: $2: the check refused it:" >&2
        cat "$work/err" >&2
    elif [ "$status" -eq 0 ]; then
        echo "FAIL: $2: the check passed it" >&2
    elif ! grep -qxF -- "$1" "$work/err"; then
        echo "FAIL: $2: the check failed without the line \"$1\":" >&2
        cat "$work/err" >&2
    else
        return 0
    fi
    failures=$((failures + 1))
}

cp -r "$src" "$work/src"
run_case "" "the tree as it is"
for entry in "${cases[@]}"; do
    IFS='|' read -r file directive expected <<<"$entry"
    [ -f "$work/src/$file" ] || { echo "FAIL: no $file in the tree to add to" >&2; failures=$((failures + 1)); continue; }
    cp "$work/src/$file" "$work/kept"
    printf '%s\n' "$directive" >>"$work/src/$file"
    run_case "$expected" "$file with $directive"
    mv "$work/kept" "$work/src/$file"
done
[ "$failures" -eq 0 ] && echo "every case as expected"
exit $((failures > 0))
