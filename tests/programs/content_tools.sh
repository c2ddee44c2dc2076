#!/usr/bin/env bash
# The content generators: a source that fails stops them with a message naming it, and the
# same sources always give the same bytes.
set -uo pipefail
build=$(dirname "$2")
picgen=$build/tools/picgen
fontgen=$build/tools/fontgen
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=0
expect_failure() {  # expect_failure CASE TEXT COMMAND...: exit 1 and TEXT in the message
  local name=$1 text=$2
  shift 2
  "$@" >"$work/out" 2>&1
  local rc=$?
  [ $rc -eq 1 ] || fail "$name: exit $rc, not 1: $(cat "$work/out")"
  grep -qF -- "$text" "$work/out" || fail "$name: [$text] not in: $(cat "$work/out")"
}

mkdir -p "$work/svg"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect' >"$work/svg/Broken.svg"
expect_failure "broken svg" "Broken.svg" "$picgen" svg "$work/svg" "$work/out-svg"

printf 'Sky.jpg sky seed=1\nOdd.png swirl size=4\n' >"$work/recipes.txt"
expect_failure "unknown generator" "recipes.txt:2" "$picgen" recipes "$work/recipes.txt" "$work" "$work/out-rec"
printf 'Glow.png glow size=big\n' >"$work/recipes.txt"
expect_failure "bad number" "size='big' is not a whole number" "$picgen" recipes "$work/recipes.txt" "$work" "$work/out-rec"
printf 'Huge.png glow size=100000\n' >"$work/recipes.txt"
expect_failure "huge picture" "size=100000 is not between 1 and 4096" "$picgen" recipes "$work/recipes.txt" "$work" "$work/out-rec"
printf '<ChristmasLevel><Belts><Belt Speed="1"/></Belts></ChristmasLevel>\r\n' >"$work/Level9.xml"
printf 'Sky.jpg sky seed=1 stars=10\nBack.jpg belts over=Sky.jpg level=Level9.xml\n' >"$work/recipes.txt"
expect_failure "belt without path" "Level9.xml: a <Belt> has no <Path>" "$picgen" recipes "$work/recipes.txt" "$work" "$work/out-rec"

mkdir -p "$work/pieces"
printf 'layers Ring Ring1\ncolour _c1 #112233 #445566\n' >"$work/pieces/palette.txt"
expect_failure "short colour line" "palette.txt:2" "$picgen" pieces "$work/pieces" "$work/out-pieces"

printf 'Font /no/such/font.ttf 15 0020-007E\n' >"$work/fonts.cfg"
expect_failure "missing font" "fonts.cfg:1 (Font): cannot open font /no/such/font.ttf" "$fontgen" "$work/fonts.cfg" "$work/out-fonts"
printf 'Font /no/such/font.ttf 15 0020-XYZ\n' >"$work/fonts.cfg"
expect_failure "bad range" "fonts.cfg:1: '0020-XYZ'" "$fontgen" "$work/fonts.cfg" "$work/out-fonts"

# The same sources twice: byte for byte the same pictures and fonts.
for run in a b; do
  "$picgen" pieces "$repo/data/art/pieces" "$work/$run/pieces" || fail "pieces run $run"
  "$picgen" recipes "$repo/data/art/recipes.txt" "$repo/data/levels" "$work/$run/recipes" || fail "recipes run $run"
  "$fontgen" "$repo/data/fonts.cfg" "$work/$run/fonts" || fail "fonts run $run"
done
diff -r "$work/a" "$work/b" >/dev/null || fail "two runs made different bytes"
echo "content tools check passed"
