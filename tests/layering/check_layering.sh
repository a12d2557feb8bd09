#!/usr/bin/env bash
# The tree's two wings and its subsystems, read from the includes:
# - nothing in pc/ (the PC under the program) includes anything above it;
# - nothing in the program includes hosts/ (the hosts stand under the PC);
# - a subsystem of the program includes only its own and lower ones
#   (shell > decoder > editor > scene > font > pc), but for one call: the
#   editor runs the decoder when Enter is pressed (editor/band_editor.cpp
#   includes decoder/decode_bands.h), the program's own call graph, which
#   the decoder's box and the editor's loop would otherwise have to invert;
# - in hosts/, the program is read only through its one view
#   (shell/program_view.h), and started only from a host's entry point
#   (hosts/<host>/main.cpp or *_main.cpp, through shell/main_routine.h); the
#   program itself leaves the view to the hosts;
# - no two modules (a header and its source) include each other in a loop.
# Prints the figures, and fails naming every rule broken.
set -euo pipefail
src=${1:?usage: check_layering.sh SRC_DIR}
cd "$src"

# The rank of each top folder; anything else ranks -1.
declare -A ranks=([shell]=6 [decoder]=5 [editor]=4 [scene]=3 [font]=2 [pc]=1 [hosts]=0)

readonly allowed_upward="editor/band_editor.cpp decoder/decode_bands.h"
readonly view=shell/program_view.h

# Every file's includes of the tree as "file target" lines, the target as a
# path from the tree's top: written however the compiler reads it (<> or "",
# spaces around the #, a path through .. or from the file's own folder).
# What names no file of the tree (the system's and the libraries' headers,
# the generated ones) is left out.
TreeIncludes() {
    local file target from_folder
    find pc font scene editor decoder shell hosts -name '*.h' -o -name '*.cpp' | sort |
        xargs grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' |
        sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1 \2/' |
        while IFS=' ' read -r file target; do
            from_folder=${file%/*}
            if [ -f "$from_folder/$target" ]; then
                target=$from_folder/$target
            elif [ ! -f "$target" ]; then
                continue
            fi
            case $target in
                ../* | */../* | */./* | ./*) target=$(realpath -m --relative-to=. "$target") ;;
            esac
            echo "$file $target"
        done
}

failed=0
upward=0
hosts_reading=0
edges=$(mktemp)
trap 'rm -f "$edges" "$edges.loop"' EXIT
# Every file's includes of the tree as "file target" lines, read in one pass.
while IFS=' ' read -r file target; do
    from=${file%%/*}
    module=${file%.*}
    from_rank=${ranks[$from]:--1}
    to=${target%%/*}
    to_rank=${ranks[$to]:--1}
    [ "${target%.*}" = "$module" ] || echo "$module ${target%.*}" >>"$edges"
    if [ "$from" = pc ] && [ "$to" != pc ]; then
        echo "pc/ reaches up: $file includes $target" >&2
        failed=1
    fi
    if [ "$from_rank" -ge 2 ] && [ "$to" = hosts ]; then
        echo "the program reaches into the hosts: $file includes $target" >&2
        failed=1
    fi
    if [ "$from_rank" -ge 2 ] && [ "$target" = "$view" ] && [ "$module" != "${view%.h}" ]; then
        echo "the program reads its own view, which is the hosts': $file includes $target" >&2
        failed=1
    fi
    if [ "$from" = hosts ] && [ "$to_rank" -ge 2 ]; then
        hosts_reading=$((hosts_reading + 1))
        case $file:$target in
            *:"$view" | hosts/*/main.cpp:shell/main_routine.h | hosts/*/*_main.cpp:shell/main_routine.h) ;;
            *)
                echo "a host reaches into the program past its view: $file includes $target" >&2
                failed=1 ;;
        esac
    fi
    if [ "$from_rank" -ge 1 ] && [ "$to_rank" -gt "$from_rank" ]; then
        upward=$((upward + 1))
        if [ "$file $target" = "$allowed_upward" ]; then
            echo "upward (the one allowed): $file includes $target"
        else
            echo "a subsystem reaches up: $file includes $target" >&2
            failed=1
        fi
    fi
done < <(TreeIncludes)

echo "includes running up from a lower subsystem: $upward"
echo "includes of the program from hosts/ (the view and the entry points): $hosts_reading"
if ! tsort "$edges" >/dev/null 2>"$edges.loop"; then
    echo "modules include each other in a loop:" >&2
    cat "$edges.loop" >&2
    failed=1
else
    echo "loops between modules: 0"
fi
exit "$failed"
