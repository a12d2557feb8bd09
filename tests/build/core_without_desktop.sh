#!/usr/bin/env bash
# The core suite on a machine without SDL2: configured with the desktop host
# left out and SDL2 not to be found, only resistor_tests, the host built
# from the shared parts alone and the command-line tool built (so nothing of
# the desktop can hide in them), then run; the tool links neither SDL2 nor
# libpng. The scratch build folder is kept,
# so a second run rebuilds only what changed.
#   core_without_desktop.sh SOURCE_DIR SCRATCH_DIR GENERATOR CXX BUILD_TYPE
set -euo pipefail
source_dir=$1 scratch=$2 generator=$3 cxx=$4 build_type=$5
log="$scratch.log"
if ! cmake -S "$source_dir" -B "$scratch" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE="$build_type" \
    -DRESISTOR_BUILD_DESKTOP=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON >"$log" 2>&1; then
    cat "$log"
    echo "configuring without the desktop host failed" >&2
    exit 1
fi
if ! cmake --build "$scratch" --target resistor_tests resistor_memory_host_tests resistor-code >>"$log" 2>&1; then
    tail -n 40 "$log"
    echo "building the core suite without the desktop host failed" >&2
    exit 1
fi
for binary in "$scratch/tests/resistor_tests" "$scratch/tests/resistor_memory_host_tests"; do
    if readelf -d "$binary" | grep -i 'NEEDED.*sdl'; then
        echo "$(basename "$binary") links SDL2" >&2
        exit 1
    fi
done
if readelf -d "$scratch/resistor-code" | grep -i 'NEEDED.*\(sdl\|png\)'; then
    echo "the command-line tool links SDL2 or libpng" >&2
    exit 1
fi
colours=$(LANG=C "$scratch/resistor-code" 4k7 | head -n 1)
[ "$colours" = "yellow violet red gold" ] || { echo "the command-line tool without the desktop: $colours" >&2; exit 1; }
"$scratch/tests/resistor_tests" --gtest_brief=1
"$scratch/tests/resistor_memory_host_tests" --gtest_brief=1
