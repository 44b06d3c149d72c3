#!/usr/bin/env bash
# start-command.sh PREFIX: the installed `potterinko` command, started from
# the root folder, runs the program in the data folder, where it reads both
# bitmaps and then waits in the naming box. The process is watched through
# strace and /proc, then ended.
set -euo pipefail
prefix=$(realpath "$1")
data=$(realpath "$prefix/share/potterinko")
program=$(realpath "$prefix/libexec/potterinko/potterinko")
trace=$(mktemp)
tracer= pid=
# strace and the program run in a process group of their own, ended whole.
cleanup() {
    if [ -n "$tracer" ]; then
        kill -- -"$tracer" 2>/dev/null || true
        wait "$tracer" 2>/dev/null || true
    fi
    rm -f "$trace"
}
trap cleanup EXIT

cd /
setsid strace -f -qq -e trace=openat -o "$trace" "$prefix/bin/potterinko" >/dev/null 2>&1 &
tracer=$!

# The program must open each bitmap by its bare name, relative to its
# working folder; a failed open (= -1) means the error box instead of the
# game.
open_result() { grep -oE "openat\\(AT_FDCWD, \"$1\", [^)]*\\) = -?[0-9]+" "$trace" | tail -n1 | sed 's/.* = //' || true; }
for _ in $(seq 200); do
    back=$(open_result back.bmp) pat=$(open_result pat.bmp)
    [ -n "$back" ] && [ -n "$pat" ] && break
    [[ $back == -* ]] && break
    kill -0 "$tracer" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $back || $back == -* || -z $pat || $pat == -* ]]; then
    echo "the program did not read back.bmp and pat.bmp (results: '$back', '$pat'); what it opened:" >&2
    grep -E 'bmp|exited|killed' "$trace" >&2 || true
    exit 1
fi

# strace starts each line with the process id.
pid=$(grep -m1 -F '"pat.bmp"' "$trace" | cut -d' ' -f1)
sleep 1  # the naming box opens right after the bitmaps are read
kill -0 "$pid" 2>/dev/null || { echo "the program (process $pid) ended instead of asking for a name" >&2; exit 1; }
[ "$(readlink "/proc/$pid/exe")" = "$program" ] || { echo "running $(readlink "/proc/$pid/exe"), not $program" >&2; exit 1; }
[ "$(readlink "/proc/$pid/cwd")" = "$data" ] || { echo "working folder $(readlink "/proc/$pid/cwd"), not $data" >&2; exit 1; }
