#!/usr/bin/env bash
# The tree's two wings and its subsystems, read from the includes:
# - nothing in pc/ (the PC under the program) includes anything above it;
# - nothing in the program includes hosts/ (the hosts stand under the PC);
# - a subsystem of the program includes a higher one at most three times
#   (shell > decoder > editor > scene > font > pc);
# - no two modules (a header and its source) include each other in a loop;
# - in hosts/, only a host's entry point (which starts the program) and the
#   two readers of the program's picture and cursor shared by every host
#   (the pointer's translation and the screen reader's narrator) include
#   the program.
# Prints the figures, and fails naming the first rule broken.
set -euo pipefail
src=${1:?usage: check_layering.sh SRC_DIR}
cd "$src"

rank() {
    case $1 in
        shell) echo 6 ;; decoder) echo 5 ;; editor) echo 4 ;; scene) echo 3 ;; font) echo 2 ;; pc) echo 1 ;;
        hosts) echo 0 ;; *) echo -1 ;;
    esac
}

failed=0
upward=0
hosts_reading=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
    from=${file%%/*}
    module=${file%.*}
    while IFS= read -r target; do
        to=${target%%/*}
        [ "${target%.*}" = "$module" ] || echo "$module ${target%.*}" >>"$edges"
        if [ "$from" = pc ] && [ "$to" != pc ]; then
            echo "pc/ reaches up: $file includes $target" >&2
            failed=1
        fi
        if [ "$(rank "$from")" -ge 2 ] && [ "$to" = hosts ]; then
            echo "the program reaches into the hosts: $file includes $target" >&2
            failed=1
        fi
        if [ "$from" = hosts ] && [ "$(rank "$to")" -ge 2 ]; then
            case $file in
                hosts/pointer.cpp | hosts/editor_narrator.cpp | hosts/*/main.cpp | hosts/*/*_main.cpp)
                    hosts_reading=$((hosts_reading + 1)) ;;
                *)
                    echo "a host reaches into the program: $file includes $target" >&2
                    failed=1 ;;
            esac
        fi
        if [ "$(rank "$from")" -ge 1 ] && [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
            echo "upward: $file includes $target"
            upward=$((upward + 1))
        fi
    done < <(sed -n 's/^#include "\([a-z0-9_]*\/[a-z0-9_/]*\.h\)".*/\1/p' "$file")
done < <(find pc font scene editor decoder shell hosts -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

echo "includes running up from a lower subsystem: $upward"
echo "includes of the program from hosts/ (entry points, pointer, narrator): $hosts_reading"
if [ "$upward" -gt 3 ]; then
    echo "more than three includes run up from a lower subsystem" >&2
    failed=1
fi
if ! tsort "$edges" >/dev/null 2>"$edges.loop"; then
    echo "modules include each other in a loop:" >&2
    cat "$edges.loop" >&2
    failed=1
else
    echo "loops between modules: 0"
fi
rm -f "$edges.loop"
exit "$failed"
