#!/usr/bin/env bash
# The snapshot tool as its users call it: bad input refused with one line on
# stderr and its status, the frames it writes the program's own (a frame
# chosen by number, "end" or "last" is that frame of the whole run), and a
# long script run in bounded memory, whether it writes one frame or all.
#
#   snapshot_tool.sh PATH/TO/snapshot [--no-memory-limit]
#   (--no-memory-limit under the sanitizers, which need far more address space)
set -u
tool=$1
limit_memory=1
[ "${2:-}" = --no-memory-limit ] && limit_memory=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run ARGS...: the tool's status in `status`, its stderr in $work/err.
run() {
    "$tool" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

# Refused input: status, then a piece of the one line that must say why.
refusals=(
    "2|abc|--frame abc $work/f.png"
    "2|-1|--frame -1 $work/f.png"
    "2|18446744073709551616|--frame 18446744073709551616 $work/f.png"
    "2|32767x32767|--mode 32767x32767 $work/f.png"
    "2|640x480x|--mode 640x480x --frame end $work/f.png"
    "2|800x600|--mode 800x600 --frame end $work/f.png"
    "2|key script|--keys DZ --frame end $work/f.png"
    "1|$work/missing|--keys DS $work/missing"
    "1|$work/missing/f.png|--keys DS --frame end $work/missing/f.png"
    "1|only 4 frames|--keys DS --frame 4 $work/f.png"
)
for case in "${refusals[@]}"; do
    IFS='|' read -r want said args <<<"$case"
    # shellcheck disable=SC2086  # the arguments hold no blanks
    run $args
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne "$want" ]; then
        fail "snapshot $args: status $status, expected $want; stderr: $(head -c 300 "$work/err")"
    elif [ "$lines" -ne 1 ] || ! grep -qF -- "$said" "$work/err"; then
        fail "snapshot $args: stderr should be one line naming \"$said\", was: $(head -c 300 "$work/err")"
    fi
done
[ -e "$work/f.png" ] && fail "a refused run wrote $work/f.png"

# Every frame into a folder; the one-frame choices pick the same frames.
# "DDSR" is 7 key bytes (an arrow gives two): frames 0 to 7, the last where
# the program waits after the script, before the Esc that ends the run.
mkdir "$work/all"
run --keys DDSR "$work/all"
[ "$status" -eq 0 ] || fail "snapshot into a folder: status $status: $(head -c 300 "$work/err")"
count=$(find "$work/all" -name 'frame_*.png' | wc -l)
[ "$count" -eq 8 ] || fail "snapshot into a folder wrote $count frames, expected 8"
cmp -s "$work/all/frame_000.png" "$work/all/frame_007.png" && fail "the first and the last frame are the same picture"
for choice in 0:000 3:003 end:007 last:007; do
    run --keys DDSR --frame "${choice%:*}" "$work/one.png"
    if [ "$status" -ne 0 ]; then
        fail "--frame ${choice%:*}: status $status: $(head -c 300 "$work/err")"
    elif ! cmp -s "$work/one.png" "$work/all/frame_${choice#*:}.png"; then
        fail "--frame ${choice%:*} is not frame_${choice#*:}.png of the folder"
    fi
done
run --mode 640x350 --keys D --frame end "$work/ega.png"
[ "$status" -eq 0 ] || fail "--mode 640x350: status $status: $(head -c 300 "$work/err")"

# Memory: a frame is about 300 KB, so keeping every frame of these scripts
# would take several times the address space allowed here.
if [ "$limit_memory" = 1 ]; then
    long=$(printf 'DU%.0s' $(seq 1000))  # 4000 key bytes
    for frame in end last; do
        (ulimit -v 60000 && "$tool" --keys "$long" --frame "$frame" "$work/long.png") >/dev/null 2>"$work/err" ||
            fail "--frame $frame after 4000 key bytes, within 60 MB: $(head -c 300 "$work/err")"
    done
    mkdir "$work/many"
    short=$(printf 'DU%.0s' $(seq 100))  # 401 frames
    (ulimit -v 60000 && "$tool" --keys "$short" "$work/many") >/dev/null 2>"$work/err" ||
        fail "every frame of 400 key bytes into a folder, within 60 MB: $(head -c 300 "$work/err")"
fi

if [ "$failures" -eq 0 ]; then
    echo "snapshot tool: all passed"
    exit 0
fi
echo "snapshot tool: $failures failed"
exit 1
