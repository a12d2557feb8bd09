#!/usr/bin/env bash
# The set-up scripts run by a user without root and without sudo on a machine
# that has none of their packages: before any work, one line on stderr that
# names every package the whole run needs, each once, and how to install them;
# status 1 and nothing else. Run again with exactly those packages installed,
# nothing asks for more (the test suite's last parts included), and the
# suite's closing summary names the parts that could not run.
#
#   missing_packages.sh PATH/TO/scripts
set -u
scripts=$1
# As root, the runs below are an ordinary user's, who must reach the work
# folder: in the system's temporary folder, since TMPDIR may be under a home
# only root can enter. Removed at the end like any other.
if [ "$(id -u)" -eq 0 ]; then work=$(mktemp -d -p /tmp); else work=$(mktemp -d); fi
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT

# A PATH with the shell's everyday tools and no sudo, no build tools and no
# node in it; dpkg-query answers from $work/installed, one package a line.
mkdir "$work/bin"
for tool in bash dirname grep id cat nproc mktemp rm mkdir sed awk tee seq stat ls sort head tr uname; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/dpkg-query" <<EOF
#!$(command -v bash)
# dpkg-query -W -f=FORMAT PACKAGE
package=\${!#}
grep -qx -- "\${package%%:*}" "$work/installed" || exit 1
echo "install ok installed"
EOF
chmod 755 "$work/bin/dpkg-query"
# A copy the ordinary user can read wherever the checkout is, with a build
# folder it can write to.
cp -r "$scripts" "$work/scripts"
chmod -R a+rX "$work"
mkdir -m 777 "$work/build"

# as_user SCRIPT [ARGS...]: the script as a user without root, in a clean
# environment, its stdout in $work/out and stderr in $work/err; sets status.
as_user() {
    local run=(env -i PATH="$work/bin" HOME=/nonexistent bash "$work/scripts/$1" "${@:2}")
    # As root, the same run as an ordinary user.
    [ "$(id -u)" -eq 0 ] && run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
    timeout 120 "${run[@]}" >"$work/out" 2>"$work/err"
    status=$?
}
if [ "$(id -u)" -eq 0 ] && ! command -v setpriv >/dev/null; then
    echo "no setpriv to leave root: skipped"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Each script, and packages its line must name among the rest: those of its
# last steps, of SDL2 and of Node.js included.
cases=(
    "run|g++ cmake ninja-build libpng-dev libsdl2-2.0-0"
    "package|g++ cmake libpng-dev libsdl2-2.0-0 dpkg-dev file"
    "web|emscripten g++ cmake libpng-dev nodejs"
    "windows|g++ cmake libpng-dev g++-mingw-w64-x86-64-posix"
    "windows --zip|g++ cmake libpng-dev g++-mingw-w64-x86-64-posix"
    "windows --bench|g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool openbox libbenchmark-dev procps"
    "bench|g++ libsdl2-dev libbenchmark-dev xvfb xdotool"
    "bench-key-flood|libsdl2-dev emscripten chromium libbenchmark-dev xvfb nodejs npm"
    "fuzz|g++ clang libclang-rt-dev"
    "golden|g++ cmake libpng-dev"
    "test|g++ libsdl2-dev googletest libgtest-dev clang xvfb openbox lintian man-db emscripten chromium nodejs npm
          g++-mingw-w64-x86-64-posix wine wine64"
)
for case in "${cases[@]}"; do
    command=${case%%|*}
    read -r -a needed <<<"${case#*|}"
    : >"$work/installed"
    # shellcheck disable=SC2086 # the script's name, then its options
    as_user $command
    line=$(cat "$work/err")
    [ "$status" -eq 1 ] || fail "$command: status $status, expected 1"
    [ -s "$work/out" ] && fail "$command started work: $(head -n 3 "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$command: not one line on stderr: $line"
    [[ $line =~ ^Missing\ packages:\ (.*)\.\ Install\ them\ as\ root:\ apt-get\ install\ --no-install-recommends\ (.*)$ ]] ||
        { fail "$command: stderr was: $line"; continue; }
    read -r -a named <<<"${BASH_REMATCH[1]}"
    [ "${BASH_REMATCH[2]}" = "${BASH_REMATCH[1]}" ] || fail "$command: the command installs other packages than it names"
    duplicates=$(printf '%s\n' "${named[@]}" | sort | uniq -d | tr '\n' ' ')
    [ -z "$duplicates" ] || fail "$command: named twice: $duplicates"
    for package in "${needed[@]}"; do
        [[ " ${named[*]} " == *" $package "* ]] || fail "$command: does not name $package"
    done

    # With what it named installed, the run goes on without asking again (it
    # then stops for want of the real tools).
    printf '%s\n' "${named[@]}" >"$work/installed"
    # shellcheck disable=SC2086
    as_user $command
    grep -q "Missing packages" "$work/err" && fail "$command asked again: $(grep "Missing packages" "$work/err")"
    grep -q "^Installing" "$work/out" && fail "$command tried to install: $(grep "^Installing" "$work/out")"
    if [ "$command" = test ]; then
        # No part can build here: each fails, and the summary at the end
        # still comes and names them, the Windows part (the last) included.
        [ "$status" -ne 0 ] || fail "test: status 0 though no part could run"
        # The summary: from its heading on, or else the last lines.
        summary=$(sed -n '/^== summary/,$p' "$work/out")
        [ -n "$summary" ] || summary=$(tail -n 20 "$work/out")
        grep -qi "fail" <<<"$summary" || fail "test: no closing summary of failures: $summary"
        for part in "quick suite" "Sanitizer" "fuzzing" "end to end" "web page" "Windows"; do
            grep -q "$part" <<<"$summary" || fail "test: the closing summary does not name the part \"$part\": $summary"
        done
    fi
    [ "$failures" -eq 0 ] && echo "$command: ${#named[@]} packages named in one line, and no second round"
done

# With sudo, the packages are installed in one apt-get call, each once, and
# the line before it counts them in words that fit the number.
mkdir "$work/sudo-bin"
# sudo -v (a password check) passes; sudo COMMAND runs it.
printf '#!%s\n[ "$1" = -v ] || exec "$@"\n' "$(command -v bash)" >"$work/sudo-bin/sudo"
printf '#!%s\necho "$*" >>"%s/apt-calls"\n' "$(command -v bash)" "$work" >"$work/sudo-bin/apt-get"
ln -s "$(command -v env)" "$work/sudo-bin/env"
chmod 755 "$work/sudo-bin/sudo" "$work/sudo-bin/apt-get"
chmod 777 "$work"
for case in "one-missing|Installing 1 package: one-missing" \
    "first-missing second-missing first-missing|Installing 2 packages: first-missing second-missing"; do
    rm -f "$work/apt-calls"
    run=(env -i PATH="$work/sudo-bin:$work/bin" bash -c 'source "$0"; ensure_packages "$@"' "$work/scripts/lib.sh" ${case%%|*})
    [ "$(id -u)" -eq 0 ] && run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
    out=$("${run[@]}" 2>&1)
    [ "$out" = "${case#*|}" ] || fail "with sudo, ensure_packages said: $out"
    installs=$(grep -c "^install " "$work/apt-calls" 2>/dev/null)
    [ "$installs" -eq 1 ] && grep -q -- "--no-install-recommends ${case#*: }\$" "$work/apt-calls" ||
        fail "apt-get was called as: $(cat "$work/apt-calls")"
done
[ "$failures" -eq 0 ] && echo "with sudo: one apt-get install, each package once, \"1 package\" and \"2 packages\""
exit $((failures > 0))
