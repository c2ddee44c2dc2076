#!/usr/bin/env bash
# starweave-tool window: a window of the built archive drawn over the windows shown before it,
# and the stack of windows listed with their places.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
archive="$(dirname "$tool")/content/game.zxc"

"$tool" window "$archive" WTitle "$work/title.png" >"$work/title.txt" || fail "title: $?"
[ "$(cat "$work/title.txt")" = "$(printf 'WTitle\t0,0,800,600')" ] || fail "$(cat "$work/title.txt")"
"$tool" window "$archive" WQuit "$work/quit.png" --show WTitle --show WGameMenu >"$work/quit.txt" ||
  fail "quit: $?"
# The centred windows lie where their alignment puts them.
expected=$(printf 'WTitle\t0,0,800,600\nWGameMenu\t190,120,420,360\nWQuit\t220,200,360,200')
[ "$(cat "$work/quit.txt")" = "$expected" ] || fail "$(cat "$work/quit.txt")"
cmp -s "$work/title.png" "$work/quit.png" && fail "the windows over the title drew nothing"

# A window that is not in the file, and a usage fault.
if "$tool" window "$archive" WNowhere "$work/none.png" 2>"$work/none.err"; then
  fail "an unknown window was drawn"
fi
grep -q "WNowhere: no such window" "$work/none.err" || fail "$(cat "$work/none.err")"
set +e
"$tool" window "$archive" WTitle >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing output file is not a usage fault"
echo "ok"
