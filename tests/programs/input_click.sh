#!/usr/bin/env bash
# Input lines that click interface objects by name: a shown object is clicked where it lies,
# after the window it is in has been shown; a click on what is not shown ends the run as a
# failure that names the object.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

run=(--headless --virtual-clock 16 --seed 4 --exit-after 40)
printf 'on show WTitle click WTitle_Logo\n+2 quit\n' >"$work/shown.txt"
"$game" "${run[@]}" --user-dir "$work/a" --input "$work/shown.txt" --trace "$work/a.txt" \
  2>"$work/a.err" || fail "clicking a shown object: exit code $?"
[ "$(grep -P '\tshow\tWTitle$' "$work/a.txt" | cut -f1)" = "0" ] || fail "the title was not shown"

for object in WOptions WTitle_Nothing; do
  printf 'on show WTitle click %s\n' "$object" >"$work/hidden.txt"
  if "$game" "${run[@]}" --user-dir "$work/b" --input "$work/hidden.txt" 2>"$work/b.err"; then
    fail "clicking $object, which is not shown, ended well"
  fi
  grep -qF "click: object \"$object\" is not shown" "$work/b.err" || fail "$(cat "$work/b.err")"
  # The run ended the normal way: the log was written to its end.
  grep -q "Average FPS" "$work/b/Starweave.log" || fail "no normal shutdown after $object"
done
echo "ok"
