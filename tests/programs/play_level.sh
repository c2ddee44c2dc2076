#!/usr/bin/env bash
# A level from the command line, played by the bot on the game's own archive: every picture and
# effect it needs is there, the same seed gives the same frames, and the profile is printed.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

for level in 1 5; do
  for run in a b; do
    "$game" --headless --virtual-clock 16 --seed 9 --play-level "$level" --bot --exit-after 900 \
      --user-dir "$work/u$level$run" --dump-frames 300,900 --dump-dir "$work/f$level$run" \
      --profile >"$work/profile$level$run" || fail "level $level run $run: exit code $?"
  done
  for pass in 300 900; do
    cmp -s "$work/f${level}a/frame-$pass.png" "$work/f${level}b/frame-$pass.png" ||
      fail "level $level: frame $pass differs between two runs"
  done
  log="$work/u${level}a/Starweave.log"
  if grep -a -E 'Can not|Invalid effect|Exception' "$log"; then
    fail "level $level: the run log reports missing data"
  fi
  grep -q '^compose: median [0-9.]* us, 95th percentile [0-9.]* us over 900 frames$' \
    "$work/profile${level}a" || fail "no compose profile: $(cat "$work/profile${level}a")"
  grep -q '^dirty: [0-9]* pixels per frame on average$' "$work/profile${level}a" ||
    fail "no dirty-pixel profile"
done

"$game" --headless --play-level 99 --exit-after 5 --user-dir "$work/missing" >/dev/null 2>&1 &&
  fail "a level the archive lacks must not start"
echo "ok"
