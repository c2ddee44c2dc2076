#!/usr/bin/env bash
# Without a display and without --headless the game logs why and ends with an error code.
set -uo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$game" --user-dir "$work" 2>/dev/null
code=$?
[ $code -ne 0 ] || fail "exit code 0 without a display"
grep -q '} Error in init DirectX mode FullScreen=0'$'\r$' "$work/Starweave.log" || fail "no error line"
echo "ok"
