#!/usr/bin/env bash
# starweave-tool xml, xml-query and random: exact bytes, exit codes and the random sequence.
set -uo pipefail
tool=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# xml writes the tree back as the game saves it: tabs, CR LF, text entities; the attribute
# fault is reported on stderr and the load goes on.
"$tool" xml "$data/xml/interface.xml" >"$work/saved.xml" 2>"$work/faults.txt" ||
  fail "xml exited with $?"
printf '%s\r\n' \
  '<?xml version="1.0" encoding="UTF-8"?>' \
  '<KepInterface Version="1.0">' \
  $'\t<o c="TKepDefaults">' \
  $'\t\t<p n="DefLine">TKepButton;Sound;click</p>' \
  $'\t</o>' \
  $'\t<o c="TKepForm">' \
  $'\t\t<p n="Name">WTitle</p>' \
  $'\t\t<p n="ParentName">WTitle</p>' \
  $'\t</o>' \
  $'\t<o c="TKepLabel">' \
  $'\t\t<p n="Name">WTitle_LWelcome</p>' \
  $'\t\t<p n="ParentName">WTitle</p>' \
  $'\t\t<p n="Caption">Stars &amp; threads &lt;of light&gt;</p>' \
  $'\t</o>' \
  $'\t<o c="TKepButton">' \
  $'\t\t<p n="Name">WTitle_BPlay</p>' \
  $'\t</o>' \
  '</KepInterface>' >"$work/expected.xml"
cmp "$work/saved.xml" "$work/expected.xml" || fail "xml output differs from the expected bytes"
grep -qF 'Expected open " in Attribute value but found nothing! Tag name: "o", Attribute name: "broken"' \
  "$work/faults.txt" || fail "the attribute fault was not reported"

# Writing the written file again changes nothing.
"$tool" xml "$work/saved.xml" >"$work/again.xml" 2>/dev/null || fail "xml of its own output failed"
cmp "$work/saved.xml" "$work/again.xml" || fail "a second write differs"

# An unended comment gives an empty tree, and still exit 0.
printf '<a/><!-- never ends' >"$work/unended.xml"
"$tool" xml "$work/unended.xml" >"$work/empty.xml" 2>/dev/null || fail "syntax fault must exit 0"
[ ! -s "$work/empty.xml" ] || fail "an unended comment must give an empty tree"

"$tool" xml "$work/missing.xml" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing file must exit 1"
"$tool" xml >/dev/null 2>&1
[ $? -eq 2 ] || fail "xml without a file must exit 2"

"$tool" xml-query "$data/xml/interface.xml" 'KepInterface' >/dev/null || fail "query of a tag failed"
out=$("$tool" xml-query "$data/xml/interface.xml" 'Nothing')
code=$?
[ $code -eq 1 ] && [ -z "$out" ] || fail "a query that finds nothing must print nothing and exit 1"

# The query runs on the root's children, so look one level down through a file of its own.
printf '<o c="TKepForm">Form</o><o c="TKepLabel">Label</o>' >"$work/flat.xml"
[ "$("$tool" xml-query "$work/flat.xml" 'o(c"TKepLabel")')" = "Label" ] || fail "query by attribute"
[ "$("$tool" xml-query "$work/flat.xml" 'o[1]')" = "Label" ] || fail "query by index"

# The random sequence from seed 0 below 100, derived by hand in the unit tests.
[ "$("$tool" random 0 100 5 | tr '\n' ' ')" = "0 3 86 20 27 " ] || fail "random sequence differs"
[ -z "$("$tool" random 5 10 0)" ] || fail "a count of 0 prints nothing"
"$tool" random 1 2 >/dev/null 2>&1
[ $? -eq 2 ] || fail "random with two arguments must exit 2"
"$tool" random -1 2 3 >/dev/null 2>&1
[ $? -eq 2 ] || fail "a negative seed must exit 2"
echo "tool_xml: all checks passed"
