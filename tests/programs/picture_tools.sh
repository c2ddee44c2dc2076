#!/usr/bin/env bash
# The picture tools: pictures packed for shipping unpack again to what the game loads, and
# the inspection tool shows a picture the same from either form; bad use exits 2, failures 1.
set -uo pipefail
tool=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/src" "$work/first"
cp "$data/pictures/star_rgba.png" "$work/first/Star.PNG"
"$tool" pack "$work/first" "$work/first.zxc" || fail "pack"
"$tool" pack-pictures "$work/first.zxc" "$work/first-packed.zxc" || fail "pack-pictures"
# The colour part of one picture serves as the JPEG of another.
"$tool" extract "$work/first-packed.zxc" Star._JPG "$work/src/Ring.jpg" || fail "extract the JPEG"

cp "$data/pictures/star_rgba.png" "$work/src/Star.PNG"
cp "$data/pictures/star_rgba.png" "$work/src/Ring.PnG"
printf '<AutoImage name="Glow" autosize="true">\r\n<AddImage name="Star.PNG"/>\r\n<FlipImageVertical/>\r\n' \
  >"$work/src/Glow.aim"
printf '<Level/>\r\n' >"$work/src/Level1.xml"
"$tool" pack "$work/src" "$work/artist.zxc" || fail "pack the artist's folder"

"$tool" pack-pictures "$work/artist.zxc" "$work/packed.zxc" --quality 80 || fail "pack-pictures"
"$tool" list "$work/packed.zxc" | cut -f1,3 | sort >"$work/listed"
printf 'Glow._aim\t1\nLevel1.xml\t0\nRing._PnG\t2\nRing._jpg\t2\nStar._JPG\t2\nStar._PNG\t2\n' \
  >"$work/expected"
cmp -s "$work/listed" "$work/expected" || fail "packed: $(cat "$work/listed")"

"$tool" unpack-pictures "$work/packed.zxc" "$work/working.zxc" || fail "unpack-pictures"
"$tool" list "$work/working.zxc" | cut -f1,3 | sort >"$work/listed"
printf 'Glow.aim\t1\nGlow.pNg\t2\nLevel1.xml\t0\nRing.PnG\t2\nStar.PNG\t2\n' >"$work/expected"
cmp -s "$work/listed" "$work/expected" || fail "unpacked: $(cat "$work/listed")"
"$tool" extract "$work/working.zxc" Level1.xml | cmp -s - "$work/src/Level1.xml" ||
  fail "plain data changed"

# A lower quality ships fewer bytes.
"$tool" pack-pictures "$work/artist.zxc" "$work/small.zxc" --quality 10 || fail "quality 10"
[ "$(stat -c %s "$work/small.zxc")" -lt "$(stat -c %s "$work/packed.zxc")" ] ||
  fail "quality 10 is not smaller"

"$tool" picture "$work/packed.zxc" star.png "$work/from-packed.png" || fail "picture (packed)"
"$tool" picture "$work/working.zxc" Star.PNG "$work/from-working.png" || fail "picture (working)"
cmp -s "$work/from-packed.png" "$work/from-working.png" || fail "the two forms load differently"
"$tool" picture "$work/packed.zxc" Glow.pNg "$work/glow.png" || fail "picture of an auto-image"
[ "$(head -c 8 "$work/glow.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "not a PNG"

"$tool" picture "$work/packed.zxc" Nothing.png "$work/x.png" 2>"$work/err"
[ $? -eq 1 ] || fail "a missing picture did not exit 1"
grep -q "No picture Nothing.png" "$work/err" || fail "message: $(cat "$work/err")"
[ ! -e "$work/x.png" ] || fail "a file was written for a missing picture"

# A picture without its colour part: the missing partner is named and nothing is written.
mkdir "$work/lonely"
"$tool" extract "$work/packed.zxc" Star._PNG "$work/lonely/Star._PNG" || fail "extract the mask"
"$tool" pack "$work/lonely" "$work/lonely.zxc" || fail "pack the lonely mask"
"$tool" unpack-pictures "$work/lonely.zxc" "$work/lonely-out.zxc" 2>"$work/err"
[ $? -eq 1 ] || fail "a missing partner did not exit 1"
grep -q "File Star._JPG does not exist!" "$work/err" || fail "message: $(cat "$work/err")"
[ ! -e "$work/lonely-out.zxc" ] || fail "a half archive was written"

"$tool" pack-pictures "$work/artist.zxc" "$work/bad.zxc" --quality 101 2>/dev/null
[ $? -eq 2 ] || fail "--quality 101 is bad usage"
"$tool" unpack-pictures "$work/packed.zxc" 2>/dev/null
[ $? -eq 2 ] || fail "one archive is bad usage"
echo "ok"
