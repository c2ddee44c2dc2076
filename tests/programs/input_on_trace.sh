#!/usr/bin/env bash
# Input lines that wait for trace events and count passes from the line before: they act at
# the pass after the event, and a wait that never ends holds back the lines after it.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

run=(--headless --virtual-clock 16 --seed 4 --play-level 1 --bot --exit-after 400)
"$game" "${run[@]}" --user-dir "$work/ref" --trace "$work/ref.txt" || fail "reference run"
first_select=$(grep -m1 -P '\tsound\tSelectRing\t' "$work/ref.txt" | cut -f1)
[ -n "$first_select" ] || fail "the bot selected no ring in the reference run"
stop=$((first_select + 5))

# The level starts before pass 1, so the first move comes before it; the quit comes five
# passes after the pass that follows the first selection: pass $stop is the last.
cat >"$work/input.txt" <<'INPUT'
on state gsGamePlay move 400 300
on sound SelectRing move 300 200
+5 quit
INPUT
"$game" "${run[@]}" --user-dir "$work/u" --trace "$work/trace.txt" --input "$work/input.txt" \
  --dump-dir "$work/frames" --dump-frames "1,$stop,$((stop + 1))" || fail "exit code $?"
[ "$(grep -m1 -P '\tsound\tSelectRing\t' "$work/trace.txt" | cut -f1)" = "$first_select" ] ||
  fail "the first selection moved"
[ -f "$work/frames/frame-$stop.png" ] || fail "pass $stop did not run"
[ -f "$work/frames/frame-$((stop + 1)).png" ] && fail "pass $((stop + 1)) ran after the quit"
"$game" "${run[@]}" --user-dir "$work/v" --dump-dir "$work/plain" --dump-frames 1 ||
  fail "run without input"
cmp -s "$work/frames/frame-1.png" "$work/plain/frame-1.png" &&
  fail "the first move did not reach the first frame"

# Without a level nothing is played: the quit waiting for play never comes.
printf 'on state gsGamePlay quit\n1 quit\n' >"$work/never.txt"
"$game" --headless --virtual-clock 16 --exit-after 30 --user-dir "$work/w" \
  --input "$work/never.txt" --dump-dir "$work/never" --dump-frames 30 || fail "exit code $?"
[ -f "$work/never/frame-30.png" ] || fail "a wait that never ends stopped the run"
echo "ok"
