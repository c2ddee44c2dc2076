#!/usr/bin/env bash
# A headless run from start to shutdown: the exit code, the run log and repeatable frames.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

"$game" --headless --virtual-clock 16 --exit-after 100 --user-dir "$work/u" || fail "exit code $?"
log="$work/u/Starweave.log"
[ -f "$log" ] || fail "no run log"
grep -q $'\r$' "$log" || fail "log lines must end with CR LF"
texts=$(sed -e 's/\r$//' -e 's/^{[0-9]*:[0-9]*:[0-9]*} //' "$log")
expected_start=$'Starweave Pub. Version: 1.08\nSystem Information'
[ "$(head -2 <<<"$texts")" = "$expected_start" ] || fail "log does not begin with the banner"
sed -n 3p <<<"$texts" | grep -q '^   OS Version: ' || fail "no OS line"
sed -n 4p <<<"$texts" | grep -q '^   Processor: ' || fail "no processor line"
sed -n 5p <<<"$texts" | grep -q '^   Total Memory: [0-9]* Mb$' || fail "no memory line"
tail -1 <<<"$texts" | grep -q '^Average FPS: ' || fail "log does not end with the shutdown line"
[ -f "$work/u/options.cfg" ] || fail "options not saved at shutdown"

# Same input, same clock, same seed: the same frames.
cat >"$work/input.txt" <<'INPUT'
3 move 400 300
5 down 400 300 left
6 up 400 300 left
8 key F9
9 text hi
INPUT
for run in a b; do
  "$game" --headless --virtual-clock 16 --seed 1 --input "$work/input.txt" --exit-after 12 \
    --user-dir "$work/$run" --dump-frames 1,6,12 --dump-dir "$work/frames-$run" || fail "run $run"
done
for pass in 1 6 12; do
  [ -f "$work/frames-a/frame-$pass.png" ] || fail "frame $pass not dumped"
  cmp -s "$work/frames-a/frame-$pass.png" "$work/frames-b/frame-$pass.png" || fail "frame $pass differs"
done
echo "ok"
