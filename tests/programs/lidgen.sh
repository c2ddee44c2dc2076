#!/usr/bin/env bash
# lidgen: the window sources become the interface file the game reads, byte for byte as
# expected; every source fault stops it with file:line, exit 1 and no file written.
set -uo pipefail
tool=$2
lidgen=$(dirname "$tool")/tools/lidgen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Two sources read in name order; the defaults come first although their file is read last,
# and b_defaults.ui has CR LF line ends.
mkdir "$work/ui"
cat >"$work/ui/a_windows.ui" <<'UI'
# The title and a window with a tab form; BPlay takes the style's properties and replaces one.
style GoldButton TKepLabel
  Picture = Button.png
  Caption = Button
window WTitle TKepForm    # a comment after a header
  Width = 800
  Picture = title.jpg
  object BPlay GoldButton
    Caption =   Stars & threads <of light>
    OnMouseUp = ExecMethod Method="WTitle_BPlay_Mouseup";
  object TFHelp TKepTabForm
    TabGroup = 1
    object BNext TKepLabel
      Caption = Page #2
  Height = 600

window WQuit TKepForm
  object BOk TKepLabel
    OnMouseUp = ExecMethod Method="WGameMenu_BQuit_MouseUp";HideModal Form="WQuit";PlaySound Sound="click.ogg";
UI
printf 'version 1.08\r\ndefaults TKepLabel\r\n  Visible = True\r\n  FontName = KepUnicode\r\n' \
  >"$work/ui/b_defaults.ui"
"$lidgen" "$work/ui" "$work/out.li" || fail "lidgen on good sources exited with $?"
printf '%s\r\n' \
  '<?xml version="1.0" encoding="UTF-8"?>' \
  '<KepInterface Version="1.08">' \
  $'\t<o c="TKepDefaults">' \
  $'\t\t<p n="DefLine">TKepLabel;Visible;True</p>' \
  $'\t\t<p n="DefLine">TKepLabel;FontName;KepUnicode</p>' \
  $'\t</o>' \
  $'\t<o c="TKepForm">' \
  $'\t\t<p n="Name">WTitle</p>' \
  $'\t\t<p n="ParentName">Screen</p>' \
  $'\t\t<p n="Width">800</p>' \
  $'\t\t<p n="Picture">title.jpg</p>' \
  $'\t\t<p n="Height">600</p>' \
  $'\t</o>' \
  $'\t<o c="TKepLabel">' \
  $'\t\t<p n="Name">WTitle_BPlay</p>' \
  $'\t\t<p n="ParentName">WTitle</p>' \
  $'\t\t<p n="Picture">Button.png</p>' \
  $'\t\t<p n="Caption">Stars &amp; threads &lt;of light&gt;</p>' \
  $'\t\t<p n="OnMouseUp">ExecMethod Method=&quot;WTitle_BPlay_Mouseup&quot;;</p>' \
  $'\t</o>' \
  $'\t<o c="TKepTabForm">' \
  $'\t\t<p n="Name">WTitle_TFHelp</p>' \
  $'\t\t<p n="ParentName">WTitle</p>' \
  $'\t\t<p n="TabGroup">1</p>' \
  $'\t</o>' \
  $'\t<o c="TKepLabel">' \
  $'\t\t<p n="Name">WTitle_TFHelp_BNext</p>' \
  $'\t\t<p n="ParentName">WTitle_TFHelp</p>' \
  $'\t\t<p n="Caption">Page #2</p>' \
  $'\t</o>' \
  $'\t<o c="TKepForm">' \
  $'\t\t<p n="Name">WQuit</p>' \
  $'\t\t<p n="ParentName">Screen</p>' \
  $'\t</o>' \
  $'\t<o c="TKepLabel">' \
  $'\t\t<p n="Name">WQuit_BOk</p>' \
  $'\t\t<p n="ParentName">WQuit</p>' \
  $'\t\t<p n="OnMouseUp">' \
  $'\t\tExecMethod Method=&quot;WGameMenu_BQuit_MouseUp&quot;;HideModal Form=&quot;WQuit&quot;;PlaySound Sound=&quot;click.ogg&quot;;' \
  $'\t\t</p>' \
  $'\t</o>' \
  '</KepInterface>' >"$work/expected.li"
cmp "$work/out.li" "$work/expected.li" || fail "lidgen wrote: $(cat -A "$work/out.li")"

# The game's reader takes the file without a fault and writes it back unchanged.
"$tool" xml "$work/out.li" >"$work/again.li" 2>"$work/faults" || fail "the game cannot read it"
[ ! -s "$work/faults" ] || fail "the game's reader found faults: $(cat "$work/faults")"
cmp -s "$work/out.li" "$work/again.li" || fail "the game reads other values than were written"

# Each refusal: CASE, the line expected after "lidgen: FILE:", then the source of x.ui.
refuse() {
  local name=$1 expected=$2 source=$3
  rm -rf "$work/case" && mkdir "$work/case"
  printf '%s' "$source" >"$work/case/x.ui"
  "$lidgen" "$work/case" "$work/case/out.li" >"$work/said" 2>&1
  local rc=$?
  [ $rc -eq 1 ] || fail "$name: exit $rc, not 1: $(cat "$work/said")"
  [ "$(cat "$work/said")" = "lidgen: $work/case/x.ui:$expected" ] ||
    fail "$name: said [$(cat "$work/said")], not [x.ui:$expected]"
  [ ! -e "$work/case/out.li" ] || fail "$name: a refused source still wrote the file"
}
v=$'version 1.08\n'
refuse "same name twice" "4: duplicate object name W_B (first at $work/case/x.ui:2)" \
  "${v}window W_B TKepForm"$'\nwindow W TKepForm\n  object B TKepLabel\n'
refuse "object without class" "3: object needs a name and a class" \
  "${v}window W TKepForm"$'\n  object BPlay\n'
refuse "window without class" "2: window needs a name and a class" "${v}window W # TKepForm"$'\n'
refuse "unreadable line" "3: cannot read this line; expected 'Property = value' or a version, defaults, style, window or object line" \
  "${v}window W TKepForm"$'\n  Caption Play\n'
refuse "line break in a value" "3: a value cannot hold a line break" \
  "${v}window W TKepForm"$'\n  HeadLine = 0;0;\r420;30;\n'
refuse "tab before a line" "3: indent with spaces, not tabs" "${v}window W TKepForm"$'\n\tWidth = 8\n'
refuse "object outside a window" "2: an object must lie inside a window" "${v}object B TKepLabel"$'\n'
refuse "object in a label" "4: only windows and forms hold objects; W_L is a TKepLabel" \
  "${v}window W TKepForm"$'\n  object L TKepLabel\n    object B TKepLabel\n'
refuse "unknown class" "2: unknown class or style 'TKepButton'" "${v}window W TKepButton"$'\n'
refuse "style named as a class" "2: 'TKepLabel' cannot name a style" "${v}style TKepLabel TKepLabel"$'\n'
refuse "style set twice" "4: Left is set twice in S" "${v}style S TKepLabel"$'\n  Left = 1\n  Left = 2\n'
refuse "name set by hand" "3: Name comes from the object line" \
  "${v}window W TKepForm"$'\n  Name = X\n'
refuse "property set twice" "4: Left is set twice in W" \
  "${v}window W TKepForm"$'\n  Left = 1\n  Left = 2\n'
refuse "property outside" "2: Width lies outside any window, style or defaults block" "${v}Width = 8"$'\n'
refuse "window named Screen" "2: Screen is the parent of the windows, not a window" \
  "${v}window Screen TKepForm"$'\n'
refuse "window shown" "3: windows stay hidden until the game shows them" \
  "${v}window W TKepForm"$'\n  Visible = True\n'
refuse "default with a ;" "3: a default's value cannot hold ';'" \
  "${v}defaults TKepLabel"$'\n  OnMouseUp = HideModal;\n'
refuse "two versions" "2: version 1.09 differs from 1.08 at $work/case/x.ui:1" "${v}version 1.09"$'\n'

# Without any version line there is no line to blame.
printf 'window W TKepForm\n' >"$work/case/x.ui"
out=$("$lidgen" "$work/case" "$work/case/out.li" 2>&1)
[ $? -eq 1 ] && [ "$out" = "lidgen: no source has a version line" ] || fail "no version: said [$out]"
echo "lidgen check passed"
