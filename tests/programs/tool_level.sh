#!/usr/bin/env bash
# starweave-tool level: the bot wins the simple action level and fills the strategic belts
# without losing; left alone, an action level is lost and a strategic one is not; runs repeat
# from their seed; broken levels and clicks files fail with their text.
set -uo pipefail
tool=$2
data=$3/gameplay
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() {  # expect NAME EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}
level() {  # level FILE ARGS...
  local file=$1
  shift
  "$tool" level "$data/$file" --types "$data/FishkaTypes.xml" --params "$data/GameParams.xml" "$@"
}
value() {  # value KEY OUTPUT
  printf '%s\n' "$2" | awk -v key="$1" '$1 == key { print $2 }'
}

out=$(level LevelOneBelt.xml --bot --seed 3) || fail "bot run"
expect "bot wins the action level" won "$(value outcome "$out")"
[ "$(value completions "$out")" -ge 12 ] || fail "a win needs 12 completions: $out"
expect "same seed, same run" "$out" "$(level LevelOneBelt.xml --bot --seed 3)"

# A belt of 9200 ms of path holds 18 pieces 490 ms apart before its front reaches 95 %.
out=$(level LevelTwoBelts.xml --bot --mode strategic --run 20000) || fail "strategic bot run"
expect "the strategic game goes on" running "$(value outcome "$out")"
expect "run length" 20000 "$(value time_ms "$out")"
[ "$(value belt1_pieces "$out")" -ge 18 ] || fail "belt 1 should be full: $out"
[ "$(value belt2_pieces "$out")" -ge 18 ] || fail "belt 2 should be full: $out"

out=$(level LevelGhosts.xml --run 120000) || fail "idle action run"
expect "an idle action level is lost" lost "$(value outcome "$out")"
expect "nothing completed" 0 "$(value completions "$out")"
out=$(level LevelGhosts.xml --mode strategic --run 120000 --step 40) || fail "idle strategic run"
expect "an idle strategic level is never lost" running "$(value outcome "$out")"

printf '100 5 5\r\n\r\n  200 790 590\n' > "$work/clicks.txt"
out=$(level LevelOneBelt.xml --clicks "$work/clicks.txt" --run 1000) || fail "clicks run"
expect "clicks on empty sky" 0 "$(value completions "$out")"
printf '100 5\n' > "$work/bad_clicks.txt"
err=$(level LevelOneBelt.xml --clicks "$work/bad_clicks.txt" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a bad clicks file must exit 1"
expect "bad clicks" "$work/bad_clicks.txt:1: expected TIME X Y" "$err"

printf '<ChristmasLevel>\r\n<Belts><Belt><Path>Path (0,0) (9,9);</Path></Belt></Belts>\r\n</ChristmasLevel>\r\n' \
  > "$work/Level5.xml"
err=$("$tool" level "$work/Level5.xml" --types "$data/FishkaTypes.xml" \
  --params "$data/GameParams.xml" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a broken level must exit 1"
expect "broken level" 'Level5.xml: <Belt> tag has no "Speed" attribute' "$err"

level LevelOneBelt.xml --mode arcade >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad mode must exit 2"
"$tool" level "$data/LevelOneBelt.xml" >/dev/null 2>&1
[ $? -eq 2 ] || fail "missing --types must exit 2"
echo "tool_level: ok"
