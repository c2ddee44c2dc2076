#!/usr/bin/env bash
# starweave-tool text: captions in the built archive's three fonts, wrapped, aligned and drawn,
# each line listed; a rich caption with colours, a break and a justified paragraph.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
archive="$(dirname "$tool")/content/game.zxc"

# The lines of a run against what they should be, then the picture: a PNG of the width asked
# for and as high as the bottom of the last line.
check() {
  local name=$1 expected=$2 size=$3
  shift 3
  "$tool" text "$archive" "$@" "$work/$name.png" >"$work/$name.txt" || fail "$name: $?"
  [ "$(cat "$work/$name.txt")" = "$(printf "$expected")" ] || fail "$name: $(cat "$work/$name.txt")"
  [ "$(head -c 8 "$work/$name.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    fail "$name: no PNG written"
  local drawn
  drawn=$(od -An -tu4 --endian=big -j16 -N8 "$work/$name.png" | tr -s ' ' | sed 's/^ //')
  [ "$drawn" = "$size" ] || fail "$name: a picture of $drawn"
}

# KepUnicode lines are 21 high; the wrap is greedy at blanks.
check wrap 'line\t0\t0,0\t154\tThe quick brown fox
line\t1\t0,21\t184\tjumps over the lazy dog
line\t2\t0,42\t169\tand keeps running far
line\t3\t0,63\t39\taway' "200 84" \
  KepUnicode "The quick brown fox jumps over the lazy dog and keeps running far away" --width 200
# Centred lines start at half the width they leave, right ones at all of it.
check center 'line\t0\t34,0\t81\tScore
line\t1\t31,35\t87\tBonus
line\t2\t39,70\t71\tLevel' "150 105" Artistik "Score Bonus Level" --width 150 --align center
check right 'line\t0\t129,0\t171\t0123456789' "300 29" \
  ArtistikDigits "0123456789" --width 300 --align right
# Justified lines are drawn spread; listed with the width of their text.
check justify 'line\t0\t0,0\t140\tone two three four
line\t1\t0,21\t147\tfive six seven eight
line\t2\t0,42\t63\tnine ten' "160 63" \
  KepUnicode "one two three four five six seven eight nine ten" --width 160 --align justify
# Rich: the tags vanish from the text, a break with 6 pixels more, a font change and a
# link; justified lines fill the width and the last one does not.
check rich 'line\t0\t118,0\t63\tRed title
line\t1\t0,21\t133\tgreen text { here
line\t2\t0,48\t107\tArt and link' "300 83" KepUnicode \
  '{Center}{$0000FF}Red{/$} title{BR/}{/Center}{$00FF00}green text {{ here{BR 6}{Font Artistik}Art{/F} and {Link Action x}link{/Link}' \
  --width 300 --rich
check rich_justify 'line\t0\t118,0\t42\tab cd
line\t1\t0,21\t160\tone two three four
line\t2\t0,42\t53\tfive six' "160 63" KepUnicode \
  '{Right}ab{/Right} cd{BR/}{Justify}one two three four five six' --width 160 --rich

# Faults: a font the archive lacks, a width of nothing, an unknown alignment.
if "$tool" text "$archive" Nope "x" "$work/none.png" 2>"$work/none.err"; then
  fail "an unknown font was drawn"
fi
grep -q "Nope: no such font" "$work/none.err" || fail "$(cat "$work/none.err")"
set +e
"$tool" text "$archive" KepUnicode "x" "$work/x.png" --width 0 >/dev/null 2>&1
[ $? -eq 2 ] || fail "a width of 0 is not a usage fault"
"$tool" text "$archive" KepUnicode "x" "$work/x.png" --align middle >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown alignment is not a usage fault"
echo "ok"
