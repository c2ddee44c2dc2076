#!/usr/bin/env bash
# A damaged interface file ends the start with its fault in the log and on the error dialog;
# an archive without one starts with no windows at all.
set -euo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
repo_root=$(cd "$(dirname "$0")/../.." && pwd)
stage="$(dirname "$tool")/content/archive"

make_data() {  # folder, then the interface file's text or nothing to leave it out
  mkdir -p "$1/stage"
  cp -r "$stage"/. "$1/stage/"
  rm -f "$1/stage/Starweave.li"
  [ -n "$2" ] && printf '%s' "$2" >"$1/stage/Starweave.li"
  "$tool" pack "$1/stage" "$1/game.zxc" >/dev/null
  sed 's/$/\r/' "$repo_root/data/beside/GameParams.xml" >"$1/GameParams.xml"
}

make_data "$work/bad" '<KepInterface><o c="TKepForm"><p n="Name">WTitle</p></o></KepInterface>'
if STARWEAVE_DATA_DIR="$work/bad" "$game" --headless --virtual-clock 16 --exit-after 20 \
  --user-dir "$work/bad/user" 2>"$work/bad.err"; then
  fail "a damaged interface file started the game"
fi
fault='Attribute <n> does not has Name: "ParentName" or "Name"!'
grep -qF "$fault" "$work/bad.err" || fail "not on the dialog: $(cat "$work/bad.err")"
grep -qF "$fault" "$work/bad/user/Starweave.log" || fail "not in the log"

make_data "$work/none" ''
STARWEAVE_DATA_DIR="$work/none" "$game" --headless --virtual-clock 16 --exit-after 20 \
  --user-dir "$work/none/user" --trace "$work/none.txt" || fail "no interface file: exit $?"
grep -q 'KepInterface XML file: -' "$work/none/user/Starweave.log" || fail "no version line"
grep -qP '\tshow\t' "$work/none.txt" && fail "a window was shown without an interface file"
echo "ok"
