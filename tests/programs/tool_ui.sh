#!/usr/bin/env bash
# starweave-tool ui: defaults, parents named later, skipped classes, modification files and
# their restore, the stack of shown windows after window changes and scripts, property reads,
# input to a grid, and the refusals of damaged files, each compared as the whole output.
set -uo pipefail
tool=$2
data=$3/ui
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The expected lines are written with " | " between the columns the tool separates by tabs; a
# line ending in " |" has an empty last column.
columns() { sed 's/ | /\t/g; s/ |$/\t/'; }
check() {  # check NAME EXIT_CODE TOOL_ARGS... with the expected output on stdin
  local name=$1 code=$2
  shift 2
  columns >"$work/expected"
  "$tool" ui "$@" >"$work/actual" 2>"$work/stderr"
  local got=$?
  diff -u "$work/expected" "$work/actual" >&2 || fail "$name: output differs"
  [ $got -eq "$code" ] || fail "$name: exit code $got, expected $code"
}

# As loaded: the defaults give every plain form that lacks them Visible, Height and Style, but
# never the tab page, a subclass of the form, and never over a form's own value. The panel and
# its page come before the window they sit in, and their positions add up. The spinner's class
# is not registered and makes no object; the plain named object has no place on screen.
read -r -d '' loaded <<'END'
WMain_Panel | TKepForm | WMain | 110,70,200,100 | True
WMain_Panel_Page | TKepTabForm | WMain_Panel | 115,76,50,40 | False
WMain | TKepForm | Screen | 100,50,600,300 | True
WDialog | TKepForm | Screen | 300,150,200,300 | False
WOptions | TKepForm | Screen | 0,0,0,300 | True
Settings | TKepObject | Screen | - | -
END
check "as loaded" 0 "$data/screens.li" --get WMain.Style --get WMain_Panel.Style \
  --get WMain_Panel_Page.Style --get WMain_Panel_Page.Height <<END
$loaded
WMain.Style | own
WMain_Panel.Style | plain
WMain_Panel_Page.Style |
WMain_Panel_Page.Height | 40
END

# Applied twice, the file keeps the first replaced values, so the restore gives back the
# file's own; moving the window moves what sits in it.
check "modification file twice" 0 "$data/screens.li" --mod "$data/english.lng" \
  --mod "$data/english.lng" --get WMain.Style --get WMain.Left <<'END'
WMain_Panel | TKepForm | WMain | 50,70,200,100 | True
WMain_Panel_Page | TKepTabForm | WMain_Panel | 55,76,50,40 | True
WMain | TKepForm | Screen | 40,50,600,300 | True
WDialog | TKepForm | Screen | 300,150,200,300 | False
WOptions | TKepForm | Screen | 0,0,0,300 | True
Settings | TKepObject | Screen | - | -
WMain.Style | english
WMain.Left | 40
END
check "restored" 0 "$data/screens.li" --mod "$data/english.lng" --mod "$data/english.lng" \
  --restore --get WMain.Style --get WMain.Left <<END
$loaded
WMain.Style | own
WMain.Left | 100
END

# Hiding a window closes those above it too; a script's ChangeModal swaps the top window; a
# window already shown is not shown twice. The centred dialog ignores a Left of its own. A
# failed script and failed reads are reported after everything else, and exit 1.
check "window stack" 1 "$data/screens.li" --show WMain --show WOptions --show WDialog \
  --hide WOptions --show WDialog --script WDialog 'ChangeModal ShowForm="WOptions";' \
  --show WMain --script WMain 'SetProp Object="WDialog" Prop="Left" Value="5";' \
  --script WMain 'SetProp Object="WMain" Prop="Colour" Value="red";' \
  --get WDialog.HAlign --get WDialog.Visible --get WOptions.Visible --get Settings.Tag \
  --get WMain.Colour --get Nobody.Left <<END
$loaded
modal | WMain
modal | WOptions
WDialog.HAlign | haCenter
WDialog.Visible | False
WOptions.Visible | True
Settings.Tag | 7
error | [TKepEngine.SetObjectProperty] Object "WMain", property "Colour", value "red": unknown property
error | [TKepEngine.GetObjectProperty] Object "WMain": unknown property "Colour"
error | Object "Nobody" does not exist
END

# The bad value comes after a good entry: the file is refused whole and nothing moves; the
# steps after it still run.
check "bad modification file" 1 "$data/screens.li" --mod "$data/broken.lng" --show WMain \
  --get WMain.Left <<END
$loaded
modal | WMain
WMain.Left | 100
error | [TKepInterfaceEngine.LoadModFile] Object "WDialog", property "Width", value "wide": 'wide' is not a valid integer value; the file was not applied
END
check "missing modification file" 1 "$data/screens.li" --mod "$work/none.lng" <<END
$loaded
error | [TKepInterfaceEngine.LoadModFile] $work/none.lng: No such file or directory; the file was not applied
END

# The load stops at the panel's bad Top: the window and the panel's values before it stay,
# the form after it keeps none, and the steps after the load still run.
check "damaged interface file" 1 "$data/damaged.li" --show WMain --get WMain_Panel.Left <<'END'
WMain | TKepForm | Screen | 100,0,0,0 | True
WMain_Panel | TKepForm | WMain | 110,0,0,0 | False
WLater | TKepForm | Screen | 0,0,0,0 | False
modal | WMain
WMain_Panel.Left | 10
error | [TKepEngine.SetObjectProperty] Object "WMain_Panel", property "Top", value "far": 'far' is not a valid integer value
END

# A click lands on the middle of the grid: 60 pixels down, the fourth row; the cursor moving
# runs the grid's OnChange. A click in the middle of the short grid falls below its only row
# and changes nothing.
read -r -d '' grid <<'END'
WScores | TKepForm | Screen | 100,50,400,300 | True
WScores_Grid | TKepGrid | WScores | 110,70,200,120 | True
WScores_Short | TKepGrid | WScores | 110,210,200,100 | True
modal | WScores
END
check "grid click" 0 "$data/grid.li" --show WScores --click WScores_Grid --click WScores_Short \
  --get WScores_Grid.Position --get WScores.Style --get WScores_Short.Position \
  --get WScores_Grid.Focused <<END
$grid
WScores_Grid.Position | 3
WScores.Style | moved
WScores_Short.Position | 0
WScores_Grid.Focused | False
END
check "short grid click" 0 "$data/grid.li" --show WScores --click WScores_Short \
  --get WScores_Short.Position --get WScores.Style <<END
$grid
WScores_Short.Position | 0
WScores.Style |
END

# Keys go to the object named, which takes the focus from the one that had it; they run in
# order with the clicks, and the reads come after every step.
check "grid keys" 0 "$data/grid.li" --show WScores --click WScores_Grid --key WScores_Grid Up \
  --key WScores_Short Down --type WScores_Grid "é1" --key WScores_Grid End \
  --key WScores_Grid Up --get WScores_Grid.Position --get WScores_Grid.Focused \
  --get WScores_Short.Focused <<END
$grid
WScores_Grid.Position | 2
WScores_Grid.Focused | True
WScores_Short.Focused | False
END
check "input to what is not there" 1 "$data/grid.li" --show WScores --click Nobody \
  --key Nobody Up <<END
$grid
error | Object "Nobody" does not exist
error | Object "Nobody" does not exist
END

"$tool" ui "$work/none.li" >"$work/actual" 2>&1
[ $? -eq 1 ] || fail "a missing interface file must exit 1"
grep -qF "$work/none.li" "$work/actual" || fail "a missing interface file must be named"
for args in "" "$data/screens.li --get WMain" "$data/screens.li --mod" \
  "$data/screens.li --script WMain" "$data/screens.li --colour red" \
  "$data/screens.li --key WMain" "$data/screens.li --key WMain Nowhere" \
  "$data/screens.li --type WMain" "$data/screens.li --click" \
  "$data/screens.li $data/damaged.li"; do
  # shellcheck disable=SC2086
  "$tool" ui $args >/dev/null 2>&1
  [ $? -eq 2 ] || fail "'ui $args' must exit 2"
done
# The game's own windows with the game's fonts: each label lists its lines, and a click on a
# title button runs its script.
content="$(dirname "$tool")/content"
"$tool" ui "$content/archive/Starweave.li" --fonts "$content/game.zxc" --show WTitle \
  --click WTitle_BOptions >"$work/game.txt" || fail "the game's windows: exit $?"
grep -qP '^text\tWTitle_BDemo\t0\t[0-9]+,[0-9]+\t[0-9]+\tDemo$' "$work/game.txt" ||
  fail "no laid-out line for the demo button"
[ "$(grep '^modal' "$work/game.txt")" = "$(printf 'modal\tWTitle\nmodal\tWOptions')" ] ||
  fail "the options button did not open its window: $(grep '^modal' "$work/game.txt")"
grep -q '^error' "$work/game.txt" && fail "$(grep '^error' "$work/game.txt")"
# Controls driven headless: the edit keeps five allowed characters and deletes before the
# caret, the check box toggles, a radio button takes the group's check.
"$tool" ui "$data/controls.li" --fonts "$content/game.zxc" --show WControls \
  --type WControls_EName 'a<b"cdefg' --key WControls_EName Left --key WControls_EName Back \
  --click WControls_CBSound --click WControls_RBTwo --get WControls_EName.Caption \
  --get WControls_CBSound.Checked --get WControls_RBOne.Checked --get WControls_RBTwo.Checked \
  >"$work/controls.txt" || fail "controls: exit $?"
expected=$(printf 'WControls_EName.Caption\tabce\nWControls_CBSound.Checked\tTrue\nWControls_RBOne.Checked\tFalse\nWControls_RBTwo.Checked\tTrue')
[ "$(grep '^WControls_[A-Za-z]*\.' "$work/controls.txt")" = "$expected" ] ||
  fail "controls: $(cat "$work/controls.txt")"
echo "tool_ui: all checks passed"
