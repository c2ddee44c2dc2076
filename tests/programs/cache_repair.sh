#!/usr/bin/env bash
# The working copy of the archive in the cache survives damage, two games started at once and
# the leftovers of games that were killed while writing.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/lib/game_data.sh"

# The locks this script holds on descriptors 8 and 9 stay with the script, never with a game.
# (A function run in the background would keep them in its subshell.)
game_args=(--headless --virtual-clock 16 --exit-after 5)
run() { "$game" "${game_args[@]}" --user-dir "$1" 8>&- 9>&-; }

u=$work/u
run "$u" || fail "first start: exit $?"
good=$work/good.zxc
cp "$u/temp/game.zxc" "$good"
size=$(stat -c %s "$good")

# Every later start must make a damaged copy again, byte for byte as it was.
damage() {
  case $1 in
    cut-to-4000) truncate -s 4000 "$2" ;;
    cut-to-half) truncate -s $((size / 2)) "$2" ;;
    random-bytes)
      dd if=/dev/urandom of="$2" bs=4096 count=1 seek=$((size / 3)) oflag=seek_bytes \
        conv=notrunc status=none ;;
    emptied) : >"$2" ;;
    removed) rm "$2" ;;
  esac
}
for kind in cut-to-4000 cut-to-half random-bytes emptied removed; do
  damage $kind "$u/temp/game.zxc"
  run "$u" || fail "start after $kind: exit $?"
  cmp -s "$u/temp/game.zxc" "$good" || fail "copy not made again after $kind"
  run "$u" || fail "second start after $kind: exit $?"
done

# Two games started at once on one user folder, with no copy yet or a damaged one.
for round in 1 2 3 4 5 6; do
  r=$work/race-$round
  if [ $((round % 2)) = 0 ]; then
    run "$r" || fail "round $round: first start"
    truncate -s 4000 "$r/temp/game.zxc"
  fi
  run "$r" &
  first=$!
  run "$r" &
  second=$!
  wait $first || fail "round $round: one of two games at once exited $?"
  wait $second || fail "round $round: the other of two games at once exited $?"
  cmp -s "$r/temp/game.zxc" "$good" || fail "round $round: copy differs"
done

# A start that finds the copy being made waits for it.
w=$work/wait
run "$w"
rm "$w/temp/game.zxc"
exec 8>"$w/temp/game.zxc.lock"
flock -x 8
"$game" "${game_args[@]}" --user-dir "$w" 8>&- 9>&- &
waiting=$!
sleep 1
kill -0 $waiting 2>/dev/null || fail "a start went on while another made the copy"
[ ! -e "$w/temp/game.zxc" ] || fail "a copy was made under another's lock"
exec 8>&-
wait $waiting || fail "the waiting start exited $?"
cmp -s "$w/temp/game.zxc" "$good" || fail "the waiting start made no copy"

# Leftovers of killed writes: ours go at the next start, unless another game runs; others stay.
l=$work/left
run "$l"
ours=(Starweave.log.tmp-Ab12Cd options.cfg.tmp-000000 players.dat.tmp-zZ9zZ9)
others=(notes.txt players.dat.tmp-abc keep.tmp-ABCDEFG)
for f in "${ours[@]}" "${others[@]}"; do echo half >"$l/$f"; done
echo half >"$l/temp/game.zxc.tmp-Qw12Er"
exec 9>"$l/temp/running.lock"
flock -s 9  # another game running
run "$l" || fail "start beside another game: exit $?"
for f in "${ours[@]}" "${others[@]}"; do
  [ -f "$l/$f" ] || fail "$f removed while another game ran"
done
[ ! -e "$l/temp/game.zxc.tmp-Qw12Er" ] || fail "a killed conversion's temporary was kept"
exec 9>&-
run "$l" || fail "start alone: exit $?"
for f in "${ours[@]}"; do [ ! -e "$l/$f" ] || fail "$f left behind"; done
for f in "${others[@]}"; do [ -f "$l/$f" ] || fail "$f removed"; done
leftover=$(find "$work" -name '*.tmp-??????' ! -name 'keep.tmp-*' -print -quit)
[ -z "$leftover" ] || fail "left behind: $leftover"
echo "ok"
