#!/usr/bin/env bash
# The archive tools: a packed folder lists, extracts and repacks to the same bytes; scrambling
# undoes itself; failures name the problem and exit 1.
set -uo pipefail
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/src" "$work/src/subfolder"
printf '<Level Number="1"/>\r\n' >"$work/src/Level1.xml"
head -c 70000 /dev/urandom >"$work/src/Sky.png"
: >"$work/src/empty.dat"
printf 'b' >"$work/src/b"

"$tool" pack "$work/src" "$work/game.zxc" || fail "pack"
# Byte order of names: capitals before small letters; folders are left out.
printf 'Level1.xml\t21\t0\nSky.png\t70000\t0\nb\t1\t0\nempty.dat\t0\t0\n' >"$work/expected"
"$tool" list "$work/game.zxc" >"$work/listed" || fail "list"
cmp -s "$work/listed" "$work/expected" || fail "list printed: $(cat "$work/listed")"
[ "$(stat -c %s "$work/game.zxc")" -eq $((8 + 4 * 48 + 21 + 70000 + 1)) ] || fail "archive size"

"$tool" extract "$work/game.zxc" SKY.PNG "$work/sky" || fail "extract to a file"
cmp -s "$work/sky" "$work/src/Sky.png" || fail "extracted bytes differ"
"$tool" extract "$work/game.zxc" level1.xml | cmp -s - "$work/src/Level1.xml" ||
  fail "extract to stdout"

mkdir "$work/again"
for name in Level1.xml Sky.png b empty.dat; do
  "$tool" extract "$work/game.zxc" "$name" "$work/again/$name" || fail "extract $name"
done
"$tool" pack "$work/again" "$work/again.zxc" || fail "repack"
cmp -s "$work/game.zxc" "$work/again.zxc" || fail "repacked archive differs"

out=$("$tool" extract "$work/game.zxc" Missing.xml 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "extract of a missing name did not exit 1"
[ "$out" = "Cannot load file (wrong file name): $work/game.zxc, entry Missing.xml" ] ||
  fail "extract said '$out'"
printf '\x39\x30\x01\x00' >"$work/bad.zxc"
out=$("$tool" list "$work/bad.zxc" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "list of a short file did not exit 1"
[ "$out" = "Cannot open FileFolder (wrong file size): $work/bad.zxc" ] || fail "list said '$out'"

"$tool" is-plain "$work/src/Level1.xml" | grep -qx plain || fail "is-plain of text"
"$tool" scramble "$work/src/Level1.xml" "$work/scrambled" || fail "scramble"
"$tool" is-plain "$work/scrambled" | grep -qx scrambled || fail "is-plain of scrambled"
"$tool" scramble "$work/scrambled" "$work/plain" || fail "unscramble"
cmp -s "$work/plain" "$work/src/Level1.xml" || fail "scrambling twice changed the file"
"$tool" scramble --key other "$work/src/Level1.xml" "$work/other" || fail "scramble --key"
cmp -s "$work/other" "$work/scrambled" && fail "--key was ignored"
"$tool" scramble "$work/other" "$work/plain2" --key other || fail "unscramble --key"
cmp -s "$work/plain2" "$work/src/Level1.xml" || fail "--key did not undo itself"

"$tool" scramble "$work/plain" 2>/dev/null
[ $? -eq 2 ] || fail "scramble without an output is not a usage error"
"$tool" scramble a b --key 2>/dev/null
[ $? -eq 2 ] || fail "--key without a value is not a usage error"
echo "ok"
