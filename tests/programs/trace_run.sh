#!/usr/bin/env bash
# The trace of a level played by the bot: the state and level lines, their form, and the same
# lines on the standard output.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

run=(--headless --virtual-clock 16 --seed 4 --play-level 1 --bot --exit-after 300)
"$game" "${run[@]}" --user-dir "$work/a" --trace "$work/trace.txt" || fail "exit code $?"
expected=$'0\tstate\tgsTitle\n0\tshow\tWTitle\n0\tlevel\t1\taction\n0\tstate\tgsGamePlay\n0\thide\tWTitle\n0\tshow\tWGame'
[ "$(head -6 "$work/trace.txt")" = "$expected" ] ||
  fail "the run does not begin with the title, the level and play: $(head -6 "$work/trace.txt")"
grep -v -q -P '^\d+\t[a-z]+(\t[^\t\n]*)*$' "$work/trace.txt" && fail "a line out of form"
grep -q -P '^\d+\tsound\tSelectRing\t$' "$work/trace.txt" || fail "no sound of the bot's play"
sort -s -n -k1,1 -c "$work/trace.txt" || fail "passes out of order"
last=$(tail -1 "$work/trace.txt" | cut -f1)
[ "$last" -le 300 ] || fail "a line after the last pass: $last"

"$game" "${run[@]}" --user-dir "$work/b" --trace - >"$work/stdout.txt" || fail "exit code $?"
cmp -s "$work/trace.txt" "$work/stdout.txt" || fail "the trace on stdout differs from the file"

"$game" --headless --virtual-clock 16 --play-level 1 --mode strategic --exit-after 2 \
  --user-dir "$work/c" --trace - >"$work/strategic.txt" || fail "exit code $?"
grep -q -P '^0\tlevel\t1\tstrategic$' "$work/strategic.txt" ||
  fail "no level line of the strategic game"

"$game" --headless --exit-after 2 --user-dir "$work/d" --trace "$work/no/such/trace.txt" \
  2>"$work/err.txt" && fail "a trace that cannot be written must end the run"
grep -q "cannot write trace $work/no/such/trace.txt: No such file or directory" "$work/err.txt" ||
  fail "the failure does not name the trace file: $(cat "$work/err.txt")"
help=$("$game" --help)
grep -q -- '--trace FILE' <<<"$help" || fail "--help does not list --trace"
grep -q -- 'on TRACEKIND TRACEARG KIND ARGS' <<<"$help" || fail "--help lacks the waiting lines"
grep -q -- '+N KIND ARGS' <<<"$help" || fail "--help lacks the counted lines"
echo "ok"
