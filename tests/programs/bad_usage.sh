#!/usr/bin/env bash
# Bad command lines end with a message naming the problem, exit code 2, and nothing written.
set -uo pipefail
game=$1
tool=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expect_usage_error() {
  local pattern=$1
  shift
  local out
  out=$("$game" "$@" 2>&1 >/dev/null)
  local code=$?
  [ $code -eq 2 ] || fail "'$*' exited with $code, not 2"
  grep -q -- "$pattern" <<<"$out" || fail "'$*' said '$out', not '$pattern'"
}

expect_usage_error "unknown option '--nope'" --nope
expect_usage_error "missing value for --seed" --seed
mkdir -p "$work/locked"
chmod a-w "$work/locked"
if [ "$(id -u)" -ne 0 ]; then
  expect_usage_error "not writable" --headless --user-dir "$work/locked"
fi
touch "$work/plainfile"
expect_usage_error "cannot create folder" --headless --user-dir "$work/plainfile/sub"
printf '1 move 1 2\n2 hop 3 4\n' >"$work/bad-input.txt"
expect_usage_error "input script line 2: unknown event kind 'hop'" --headless --user-dir "$work/u" \
  --input "$work/bad-input.txt"
[ ! -e "$work/u" ] || fail "a refused start wrote files"

"$game" --version | grep -q '^Starweave 1.08$' || fail "--version"
"$game" --help | grep -q -- '--virtual-clock' || fail "--help"
echo "ok"
