#!/usr/bin/env bash
# Runs a test program under a private Xvfb server of 800 x 600 at 24 bits.
set -uo pipefail
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "Xvfb and xwininfo are needed" >&2; exit 1; }
display=:$((90 + RANDOM % 800))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
"$@"
