#!/usr/bin/env bash
# The set-up scripts run by a user without root and without sudo while a
# package is missing: one line on stderr that names the packages and says how
# to install them, status 1, and no attempt to install.
#
#   missing_packages.sh PATH/TO/scripts/lib.sh
set -u
lib=$1
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT

# A PATH with the tools the scripts use and no sudo in it.
mkdir "$work/bin"
for tool in bash dirname dpkg-query grep id cat; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
# A copy the ordinary user can read wherever the checkout is.
mkdir "$work/scripts"
cp "$lib" "$work/scripts/lib.sh"
chmod -R a+rX "$work"
missing=(resistor-decoder-test-missing-a resistor-decoder-test-missing-b)
run=(env -i PATH="$work/bin" bash -c 'source "$0"; ensure_packages coreutils "$@"; echo "went on"' "$work/scripts/lib.sh"
    "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
    # As root, the same run as an ordinary user.
    command -v setpriv >/dev/null || { echo "no setpriv to leave root: skipped"; exit 77; }
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
fi
"${run[@]}" >"$work/out" 2>"$work/err"
status=$?
expected="Missing packages: ${missing[*]}. Install them as root: apt-get install --no-install-recommends ${missing[*]}"
failures=0
[ "$status" -eq 1 ] || { echo "status $status, expected 1"; failures=1; }
[ "$(cat "$work/err")" = "$expected" ] || { echo "stderr was: $(cat "$work/err")"; failures=1; }
[ -s "$work/out" ] && { echo "stdout was: $(cat "$work/out")"; failures=1; }
[ "$failures" -eq 0 ] && echo "without root or sudo: one line naming the missing packages"
exit "$failures"
