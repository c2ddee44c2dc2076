#!/usr/bin/env bash
# The built content: check-data passes on it and names what a broken distribution lacks; the
# contact sheet holds every piece; the bot wins each level, which a player who does nothing
# loses.
set -uo pipefail
tool=$2
build=$(dirname "$tool")
content=$build/content
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$content/game.zxc" ] || fail "no built content in $content"

# A distribution: the archive and the parameters beside it, with CR LF line ends.
make_dist() {  # make_dist DIR [ARCHIVE_DIR]
  mkdir -p "$1"
  if [ $# -eq 2 ]; then
    "$tool" pack "$2" "$1/game.zxc" >/dev/null || fail "pack $2"
  else
    cp "$content/game.zxc" "$1/"
  fi
  sed 's/$/\r/' "$repo/data/beside/GameParams.xml" >"$1/GameParams.xml"
}

make_dist "$work/good"
out=$("$tool" check-data "$work/good") || fail "check-data on the built content: $out"

# Every picture the interface file names is in the archive; a slip in a .ui source shows here.
"$tool" extract "$work/good/game.zxc" Starweave.li "$work/Starweave.li" || fail "no Starweave.li"
"$tool" list "$work/good/game.zxc" | cut -f1 >"$work/entries" || fail "list"
pictures=$(grep -oE '<p n="(Picture|MouseOverPicture|MouseDownPicture|BumpMapPicture)">[^<]+' \
  "$work/Starweave.li" | sed 's/.*>//' | sort -u)
[ -n "$pictures" ] || fail "Starweave.li names no picture"
for picture in $pictures; do
  grep -qxF "$picture" "$work/entries" || fail "Starweave.li names $picture, not in the archive"
done

# Each case breaks one thing in a copy of the archive folder and names the line expected.
check_broken() {  # check_broken CASE EXPECTED_LINE, after preparing $work/case/archive
  local dir=$work/$1
  make_dist "$dir/dist" "$dir/archive"
  [ "$1" = no-params ] && rm "$dir/dist/GameParams.xml"
  out=$("$tool" check-data "$dir/dist")
  [ $? -eq 1 ] || fail "$1: check-data did not fail"
  printf '%s\n' "$out" | grep -qxF -- "$2" || fail "$1: expected [$2] in: $out"
}
broken_copy() {  # broken_copy CASE: a fresh copy of the archive folder
  mkdir -p "$work/$1"
  cp -r "$content/archive" "$work/$1/archive"
}

broken_copy piece && rm "$work/piece/archive/Ring2_c3.png"
check_broken piece "Ring2_c3.png: missing, needed by piece type Ring"
broken_copy ghost && rm "$work/ghost/archive/Ring_13ghost.png"
check_broken ghost "Ring_13ghost.png: missing, needed by piece type Ring (ghosts)"
broken_copy hud && rm "$work/hud/archive/FinishBarOn.png"
check_broken hud "FinishBarOn.png: missing, needed by finish bar"
broken_copy font && rm "$work/font/archive/KepUnicode.png"
check_broken font "KepUnicode.png: missing, needed by KepUnicode.xml"
broken_copy back && rm "$work/back/archive/Level1Back.jpg"
check_broken back "Level1Back.jpg: missing, needed by Level1.xml"
broken_copy lf && tr -d '\r' <"$content/archive/Level2.xml" >"$work/lf/archive/Level2.xml"
check_broken lf "Level2.xml: not plain text with CR LF line ends"
broken_copy offscreen && sed -i 's/(720,130)/(900,130)/' "$work/offscreen/archive/Level3.xml"
out=$(make_dist "$work/offscreen/dist" "$work/offscreen/archive"; "$tool" check-data "$work/offscreen/dist")
printf '%s\n' "$out" | grep -q '^Level3.xml: belt 1 leaves the screen at' ||
  fail "offscreen: expected the belt named in: $out"
broken_copy demo && printf '\r\n' >>"$work/demo/archive/Level0.xml"
check_broken demo "Level0.xml: differs from Level1.xml"
broken_copy bombs && sed -i 's/bBomb="[0-9]*"/bBomb="0"/' "$work/bombs/archive/Level3.xml"
check_broken bombs "Level3.xml: bombs must appear (bBomb above 0)"
broken_copy ghosts && sed -i 's|<GhostProb>[0-9.]*<|<GhostProb>0<|' "$work/ghosts/archive/Level5.xml"
check_broken ghosts "Level5.xml: ghosts must appear (GhostProb above 0)"
broken_copy tutorial
for level in Level0.xml Level1.xml; do
  sed -i 's/(110,555) (400,560)/(110,555) (400,560) (760,560)/' "$work/tutorial/archive/$level"
done
out=$(make_dist "$work/tutorial/dist" "$work/tutorial/archive"; "$tool" check-data "$work/tutorial/dist")
printf '%s\n' "$out" | grep -q '^Level1.xml: a hint window above belt 1 at (.*) would leave the screen$' ||
  fail "tutorial: expected the hint window named in: $out"
broken_copy packed && mv "$work/packed/archive/Spark.png" "$work/packed/archive/Spark.PNG"
check_broken packed "Spark.PNG: the first start would convert this entry; ship pictures as .png or .jpg"
broken_copy no-params
check_broken no-params "GameParams.xml: missing, needed by start-up (game parameters)"
broken_copy sizes && cp "$content/archive/Select3.png" "$work/sizes/archive/Star2_c4.png"
out=$(make_dist "$work/sizes/dist" "$work/sizes/archive"; "$tool" check-data "$work/sizes/dist")
printf '%s\n' "$out" | grep -q '^Star2_c4.png: 64x64, but the other pictures of Star are 52x52$' ||
  fail "sizes: expected the odd picture named in: $out"
# Entries the game would fail to read or decode are named, through the game's own loaders.
broken_copy cursor && head -c 300 "$content/archive/Cursor.png" >"$work/cursor/archive/Cursor.png"
check_broken cursor "Cursor.png: the game cannot load it: [TSurfEngine.LoadPNGFromFolder] Picture Cursor.png skipped: PNG: read beyond end of data"
broken_copy jpeg && printf 'garbage' >"$work/jpeg/archive/Level2Back.jpg"
check_broken jpeg "Level2Back.jpg: the game cannot load it: [TSurfEngine.LoadJPGFromFolder] Picture Level2Back.jpg skipped: JPEG: Not a JPEG file: starts with 0x67 0x61"
broken_copy layer && head -c 500 "$content/archive/Ring2_c3.png" >"$work/layer/archive/Ring2_c3.png"
check_broken layer "Ring2_c3.png: the game cannot load it: [TSurfEngine.LoadPNGFromFolder] Picture Ring2_c3.png skipped: PNG: read beyond end of data"
# An archive cut short: its directory points past the end of the file.
make_dist "$work/cut"
truncate -s $(($(stat -c %s "$work/cut/game.zxc") / 2)) "$work/cut/game.zxc"
out=$("$tool" check-data "$work/cut")
[ $? -eq 1 ] || fail "cut: check-data did not fail"
printf '%s\n' "$out" |
  grep -qxF "Sky1.jpg: cannot be read: Cannot load file (wrong file size): $work/cut/game.zxc, entry Sky1.jpg" ||
  fail "cut: expected the unreadable entry named in: $out"

# The contact sheet: 7 combinations twice across, one row per type and colour, and the ghosts
# (17 rows of 60); below them the five level backgrounds at half size, two a row (3 x 308 + 8).
"$tool" contact-sheet "$work/good" "$work/sheet.png" || fail "contact-sheet"
header=$(od -An -tx1 -j12 -N12 "$work/sheet.png" | tr -d ' \n')
[ "$header" = "4948445200000348000007a0" ] ||
  fail "contact sheet should be 840 x 1952, IHDR reads $header"

# Every level: the bot wins it; left alone, the belts run out and it is lost.
for level in "$content"/archive/Level[1-9]*.xml; do
  name=$(basename "$level")
  args=(level "$level" --types "$content/archive/FishkaTypes.xml"
        --params "$work/good/GameParams.xml" --archive "$work/good/game.zxc")
  out=$("$tool" "${args[@]}" --bot --seed 7) || fail "$name: bot run"
  printf '%s\n' "$out" | grep -qx 'outcome won' || fail "$name: the bot did not win: $out"
  out=$("$tool" "${args[@]}" --seed 7) || fail "$name: idle run"
  printf '%s\n' "$out" | grep -qx 'outcome lost' || fail "$name: an idle player did not lose: $out"
done
echo "content check passed"
