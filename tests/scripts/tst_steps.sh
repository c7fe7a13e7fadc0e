#!/usr/bin/env bash
# The scripts' steps: a failing step fails with its command's status and stops a script under
# `set -e` there, naming its log; a passing one says done. And setup-deps, when packages are missing
# and it can not become root, says in one line what to run as root instead of trying.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check <what> <condition...>
    if "${@:2}"; then echo "PASS   : $1"; else echo "FAIL!  : $1"; failures=$((failures + 1)); fi
}
contains() { grep -qF -- "$2" "$1"; }

# A script as the project's are: set -e, steps one after the other.
cat >"$work/script" <<SCRIPT
set -euo pipefail
. "$here/scripts/steps.sh"
step "$work/logs/first.log" "First" bash -c 'echo first output'
step "$work/logs/second.log" "Second" bash -c 'echo second output; echo the cause >&2; exit \$1' _ "\$1"
echo "after the second step"
SCRIPT

bash "$work/script" 7 >"$work/out" 2>"$work/err"
status=$?
check "a failing step's status is the script's" test "$status" -eq 7
check "the script stops at the failing step" bash -c "! grep -q 'after the second step' '$work/out'"
check "a passing step says done" grep -q '^First ... done ([0-9]* s)$' "$work/out"
check "a failing step says FAILED" grep -qx 'Second ... FAILED' "$work/out"
check "a failing step names its log" contains "$work/err" "The full output is in $work/logs/second.log"
check "and shows its last lines" contains "$work/err" "    the cause"
check "the log holds the command's output" contains "$work/logs/second.log" "second output"

bash "$work/script" 0 >"$work/out" 2>"$work/err"
check "all steps passing, the script goes on" test "$?" -eq 0
check "past the second step" grep -qx 'after the second step' "$work/out"

# setup-deps as a user who is not root, on a machine without sudo, where every package is missing:
# only the programs it needs are on the search path, and apt-get must not be tried.
bin="$work/bin"
mkdir -p "$bin"
for tool in bash awk grep sed tail dirname mkdir cat env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || echo user\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\ntouch "%s/apt-get-ran"\n' "$work" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"
PATH="$bin" PLINKERPAD_BUILD_DIR="$work/build" bash "$here/scripts/setup-deps" build run >"$work/out" 2>"$work/err"
check "setup-deps without root and sudo fails" test "$?" -ne 0
check "in one line" test "$(cat "$work/out" "$work/err" | wc -l)" -eq 1
check "which names what to run as root" \
    grep -q 'as root run: apt-get update && apt-get install --no-install-recommends cmake g++ .* fonts-dejavu-core' "$work/err"
check "and does not try apt-get" test ! -e "$work/apt-get-ran"

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
