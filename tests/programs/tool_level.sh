#!/usr/bin/env bash
# starweave-tool level: the bot wins the simple action level and fills the strategic belts
# without losing; left alone, an action level is lost, runs its pieces off and spends its
# Defence Rings, and a strategic one is not lost; every special piece shows up and fires on its
# own test level, and the bot wins the level that has them all; a won level moves on to the
# next level file when there is one; runs repeat from their seed; broken levels, clicks files
# and options fail with their text.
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

out=$(level LevelGhosts.xml --run 120000 --rings 2) || fail "idle action run"
expect "an idle action level is lost" lost "$(value outcome "$out")"
expect "nothing completed" 0 "$(value completions "$out")"
expect "both rings spent" 2 "$(value rings_used "$out")"
expect "the run-out empties the belt" 0 "$(value belt1_pieces "$out")"
expect "then the game is over" game_over "$(value screen "$out")"
# The last ring and the loss each take 0.2 off the speed multiplier.
expect "speed after losing" 0.6 "$(value speed_after "$out")"

for special in LevelBombs.xml:bombs LevelColorBombs.xml:color_bombs LevelBalls.xml:balls \
  LevelDragons.xml:dragons; do
  out=$(level "${special%%:*}" --bot --seed 1) || fail "bot run on ${special%%:*}"
  [ "$(value "${special##*:}" "$out")" -ge 1 ] || fail "no ${special##*:} on ${special%%:*}: $out"
  expect "bot wins ${special%%:*}" won "$(value outcome "$out")"
done
out=$(level LevelAllBonuses.xml --bot --seed 3) || fail "bot run with every special piece"
expect "bot wins with every special piece" won "$(value outcome "$out")"
expect "the last level" game_complete "$(value screen "$out")"
for key in bombs color_bombs balls dragons; do
  [ "$(value $key "$out")" -ge 1 ] || fail "no $key with every special piece: $out"
done
out=$(level LevelTwoBelts.xml --bot --seed 3 --help-elements 2) || fail "bot run with help elements"
[ "$(value help_elements "$out")" -lt 2 ] || fail "the bot spends help elements in danger: $out"

# Won with a next level beside it: a Defence Ring more and 0.1 on the speed multiplier.
cp "$data/LevelOneBelt.xml" "$work/Level1.xml"
cp "$data/LevelOneBelt.xml" "$work/Level2.xml"
out=$("$tool" level "$work/Level1.xml" --types "$data/FishkaTypes.xml" \
  --params "$data/GameParams.xml" --bot --seed 3) || fail "bot run on Level1.xml"
expect "on to the next level" between_levels "$(value screen "$out")"
expect "speed after winning" 1.1 "$(value speed_after "$out")"
out=$("$tool" level "$work/Level2.xml" --types "$data/FishkaTypes.xml" \
  --params "$data/GameParams.xml" --bot --seed 3) || fail "bot run on Level2.xml"
expect "no level 3" game_complete "$(value screen "$out")"
expect "speed after the last level" 1 "$(value speed_after "$out")"

# A belt too short for a single piece still plays by the rules: its first piece is lost.
printf '<ChristmasLevel>\r\n<Belts><Belt Speed="0.2"><Path>Set Linear; Set Timing +0.1; Path (40,300) (41,300);</Path></Belt></Belts>\r\n<WinCondition><CompleteFishCount>5</CompleteFishCount></WinCondition>\r\n<LevelFishes><Fish Type="0" Color="1"/></LevelFishes>\r\n</ChristmasLevel>\r\n' \
  > "$work/LevelShort.xml"
out=$("$tool" level "$work/LevelShort.xml" --types "$data/FishkaTypes.xml" \
  --params "$data/GameParams.xml" --bot --run 20000) || fail "short belt run"
expect "a short belt is lost" lost "$(value outcome "$out")"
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
level LevelOneBelt.xml --rings 4 >/dev/null 2>&1
[ $? -eq 2 ] || fail "more than 3 rings must exit 2"
level LevelOneBelt.xml --help-elements 6 >/dev/null 2>&1
[ $? -eq 2 ] || fail "more than 5 help elements must exit 2"
"$tool" level "$data/LevelOneBelt.xml" >/dev/null 2>&1
[ $? -eq 2 ] || fail "missing --types must exit 2"
echo "tool_level: ok"
