#!/usr/bin/env bash
# SIGTERM and SIGINT end a running game at once, through the normal shutdown: the options are
# saved and the run log closes with its last line.
set -uo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

for signal in TERM INT; do
  user=$work/$signal
  # A background job starts with SIGINT ignored; a game started from a terminal has it.
  env --default-signal=INT "$game" --headless --play-level 1 --bot --user-dir "$user" \
    >/dev/null 2>&1 &
  pid=$!
  # Wait until the level runs, then ask the game to stop.
  for _ in $(seq 100); do
    grep -q 'Game Started' "$user/Starweave.log" 2>/dev/null && break
    sleep 0.1
  done
  kill -"$signal" "$pid"
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "SIG$signal: the game still ran 5 s later"
  fi
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "SIG$signal: exit code $code"
  [ -f "$user/options.cfg" ] || fail "SIG$signal: options not saved"
  tail -1 "$user/Starweave.log" | grep -q 'Average FPS: ' || fail "SIG$signal: no shutdown line"
done
echo "signals end the game cleanly"
