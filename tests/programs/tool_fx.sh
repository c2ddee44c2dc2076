#!/usr/bin/env bash
# starweave-tool path, func and effect: values and particle counts worked out by hand, from a
# file and from an archive; failures name their text and exit 1, bad usage exits 2.
set -uo pipefail
tool=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() {  # expect NAME EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

expect "linear path" $'100.000 200.000\n250.000 200.000\n400.000 200.000\n0.000 0.000' \
  "$("$tool" path "Set Linear; Set Timing 0.3; Path (100,200) (400,200); Ending Stop;" 0 150 300 301)"
# 300 and 400 units at 0.5 units per ms.
expect "path info" $'segments 2\nduration 1400\nlength 700.000' \
  "$("$tool" path --info "Set Linear; Set Timing +0.5; Path (0,0) (300,0) (300,400);")"
expect "empty path" $'segments 0\nduration 0\nlength 0.000' "$("$tool" path --info "Path;")"

# 5 sin(1) + 3 and 5 sin(1.5) + 3; the drift is halfway at 500 ms.
expect "periodic function" $'7.207\n7.987' "$("$tool" func "$data/fx/efTest.xml" Wave 0 250)"
expect "path function" "50.000 25.000" "$("$tool" func "$data/fx/efTest.xml" Drift 500)"

# Rain: 3 at the start, 2 more every 250 ms, each living 1 s; Puff: bursts of two throws
# 100 ms apart, 1 s after the end of the last burst; the effect lives 2.5 s.
counts=$'0 Rain=3 Puff=0\n1000 Rain=11 Puff=2\n2000 Rain=10 Puff=4\nfinished at 2500'
expect "effect" "$counts" "$("$tool" effect "$data/fx/efTest.xml" --step 50)"
expect "effect cut short" $'0 Rain=3 Puff=0\n1000 Rain=9 Puff=2\nrunning at 1500' \
  "$("$tool" effect "$data/fx/efTest.xml" --run 1500 --step 100)"

"$tool" pack "$data/fx" "$work/game.zxc" || fail "pack"
expect "effect from an archive" "$counts" \
  "$("$tool" effect EFTEST.XML --archive "$work/game.zxc" --step 50)"
out=$("$tool" effect efNone.xml --archive "$work/game.zxc" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a missing effect must exit 1"
expect "missing effect" "$work/game.zxc has no entry \"efNone.xml\"; with --archive, name the effect as the archive does, such as efBreakFishka.xml" "$out"
# A path given with --archive is named whole, not cut to an entry name's 32 characters.
out=$("$tool" effect "$data/fx/efTest.xml" --archive "$work/game.zxc" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a path given with --archive must exit 1"
expect "path with --archive" "$work/game.zxc has no entry \"$data/fx/efTest.xml\"; with --archive, name the effect as the archive does, such as efBreakFishka.xml" "$out"

out=$("$tool" path "Set Timing x; Path (0,0) (1,1);" 0 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a bad number must exit 1"
expect "bad number" "'x' is not a valid floating point value" "$out"
printf '<ParticleEffect Name="Broken"><Functions/></ParticleEffect>' >"$work/efBroken.xml"
out=$("$tool" effect "$work/efBroken.xml" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a broken effect must exit 1"
expect "broken effect" \
  '[TKepParticleEffect.AnalyzeXML]: Effect "Broken" XML description has no <Morphs> tag' "$out"
"$tool" func "$data/fx/efTest.xml" Missing 0 >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing function must exit 1"

for usage in "path" "path --info" "func $data/fx/efTest.xml Wave" "effect" \
  "effect $data/fx/efTest.xml --step 0" "effect $data/fx/efTest.xml --run" "path x -5"; do
  # shellcheck disable=SC2086
  "$tool" $usage >/dev/null 2>&1
  [ $? -eq 2 ] || fail "'$usage' must exit 2"
done
echo "ok"
