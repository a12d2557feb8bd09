#!/usr/bin/env bash
# The page's files written into a folder an earlier build left files in: a
# module under a name the page no longer has is gone afterwards, and the
# page's own files, its images and what the program's build wrote stay.
#   page_leftovers_test.sh SOURCE_DIR (the repository)
set -euo pipefail
source_dir=${1:?usage: page_leftovers_test.sh SOURCE_DIR}
web=$source_dir/src/hosts/web
page=$(mktemp -d)
trap 'rm -rf "$page"' EXIT

# What the program's build writes, and an earlier build's leftovers.
printf 'include("%s")\nexecute_process(COMMAND echo ${RESISTOR_PAGE_PROGRAM})\n' "$web/page_files.cmake" >"$page/list.cmake"
program=$(cmake -P "$page/list.cmake")
rm "$page/list.cmake"
[ -n "$program" ] || { echo "FAIL: page_files.cmake names no program files" >&2; exit 1; }
for file in $program; do
    echo "// $file" >"$page/$file"
done
echo "// an old module" >"$page/picture_rule.js"
echo "// a module the page's script now joins" >"$page/main.js"
echo "<p>an old page" >"$page/old.html"
echo "png" >"$page/icon-192.png"
echo "{}" >"$page/resistor-decoder.wasm.map"

cmake -DPAGE_DIR="$page" -DSOURCE_DIR="$web/page" -DPROGRAM_VERSION=1 -DRESISTOR_TITLE=test -P "$web/write_page_files.cmake"

failures=0
for gone in picture_rule.js main.js old.html; do
    [ ! -e "$page/$gone" ] || { echo "FAIL: $gone is still in the page folder" >&2; failures=$((failures + 1)); }
done
for kept in index.html manifest.webmanifest sw.js page.js resistor-decoder.js resistor-decoder.wasm icon-192.png resistor-decoder.wasm.map; do
    [ -s "$page/$kept" ] || { echo "FAIL: $kept is not in the page folder" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "the leftovers gone, the page's files kept"
exit $((failures > 0))
