#!/usr/bin/env bash
# Under a real X server the game opens an 800 x 600 window and shuts down cleanly when asked.
set -uo pipefail
game=$1
tool=$2
work=$(mktemp -d)
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb 1024x768x24
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

"$game" --user-dir "$work" --max-fps 60 &
game_pid=$!
for _ in $(seq 100); do grep -q 'Game Started' "$work/Starweave.log" 2>/dev/null && break; sleep 0.1; done
sleep 1.5  # long enough for a frame-rate sample
info=$(xwininfo -name Starweave) || fail "no window named Starweave"
grep -q 'Width: 800' <<<"$info" || fail "window width: $info"
grep -q 'Height: 600' <<<"$info" || fail "window height: $info"
kill -TERM $game_pid
wait $game_pid || fail "the game did not shut down cleanly"
grep -q 'Average FPS: [1-9]' "$work/Starweave.log" || fail "the loop did not run"
echo "ok"
