/*
 * Tests the edit control by loading one TKepEdit into the control fixture's window and driving it
 * through the engine's KeyDown and KeyPress, or through direct focus calls. EditFixture::Make
 * applies the default geometry and colours plus any extra properties, and Focus then gives the
 * edit focus, which selects the whole text. Most checks compare State, which joins the caption,
 * caret and selection into one string. Caret and selection positions count from 1, so a caret
 * after the last of n characters reads n + 1. Each case builds a fresh fixture so that no state
 * carries over between cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/edit.h"
#include "ui/control_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// Key codes go to KeyDown. The Ctrl letters go to KeyPress as control characters, each numbered by
// its letter's place in the alphabet: A is 1, C is 3, V is 22 and X is 24.
constexpr int kBackspace = 8;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kDelete = 46;
constexpr char16_t kCtrlA = 1;
constexpr char16_t kCtrlC = 3;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;

// A 200 by 20 edit at (10, 20), its text 3 pixels in and 2 down.
struct EditFixture : ControlFixture {
  // The edit sits at (10, 20) because the window "W" has no Left or Top. Its text starts at 13, 22
  // because of TextShiftLeft 3 and TextShiftTop 2. Colour 7 draws the text and caret, 9 the
  // selection, and alpha 200 applies to both fills.
  Edit& Make(Props more = {}) {
    Props props{{"Left", "10"},        {"Top", "20"},       {"Width", "200"},
                {"Height", "20"},      {"Visible", "True"}, {"TextShiftLeft", "3"},
                {"TextShiftTop", "2"}, {"Color", "7"},      {"SelectColor", "9"},
                {"Alpha", "200"},      {"TabOrder", "0"}};
    // Extra properties go after the defaults, so they are applied later. Order among them also
    // matters: a filter set after the caption still trims it.
    props.insert(props.end(), more.begin(), more.end());
    Load({Child("W_E", "W", props, "TKepEdit")});
    return Find<Edit>("W_E");
  }
  // Focused, the whole text selected.
  Edit& Focus(Props more = {}) {
    Edit& edit = Make(std::move(more));
    // Focusing selects the whole text, so in a focused edit typing or Backspace first replaces
    // everything unless a key has moved the caret.
    edit.SetFocused(true);
    return edit;
  }
  void Key(int key, uint32_t shift = 0) { engine.KeyDown(key, shift); }
  void Type(std::u16string_view text) {
    for (char16_t c : text) engine.KeyPress(c);
  }
  // Caption, then caret and selection as "caret sel-start..sel-end".
  static std::string State(const Edit& edit) {
    // For example, "abc" focused reads "abc 4 1..4": the caret is after the third character and
    // all three are selected.
    return edit.CaptionText() + " " + std::to_string(edit.CaretPos()) + " " +
           std::to_string(edit.SelStart()) + ".." + std::to_string(edit.SelEnd());
  }
};

// Filters set as properties also apply to the caption at load, and the caret then lands after what
// was kept.
TEST(Edit, TheCaptionKeepsOnlyWhatTheFiltersAllowAndTheCaretGoesToItsEnd) {
  const struct {
    Props props;
    std::string kept;
  } cases[] = {
      {{{"InputMode", "imNumbersOnly"}, {"Caption", "a1b2"}}, "12"},
      {{{"ForbiddenChars", "b\xD0\x96"},
        {"Caption",
         "ab\xD0\x96"
         "cb"}},
       "ac"},
      // A filter set after the caption applies to it.
      {{{"Caption", "a1b2c3"}, {"ForbiddenChars", "2"}, {"InputMode", "imNumbersOnly"}}, "13"},
  };
  for (const auto& c : cases) {
    EditFixture f;
    Edit& edit = f.Make(c.props);
    EXPECT_EQ(edit.CaptionText(), c.kept);
    // Each kept text here is one byte per character, so its size plus one is the caret after its
    // last character, e.g. "12" gives 3.
    EXPECT_EQ(edit.CaretPos(), static_cast<int32_t>(c.kept.size()) + 1);
  }
}

// Focus selects 1..4 with the caret at the end. Home collapses the selection to 1. Shift+End then
// selects 1..4 again, and losing focus drops the selection but leaves the caret at 4.
TEST(Edit, FocusSelectsTheWholeTextAndLosingItClearsTheSelection) {
  EditFixture f;
  Edit& edit = f.Make({{"Caption", "abc"}});
  edit.SetFocused(true);
  EXPECT_EQ(EditFixture::State(edit), "abc 4 1..4");
  f.Key(kHome);
  edit.SetFocused(true);  // a click in a focused edit keeps the caret where it is
  EXPECT_EQ(EditFixture::State(edit), "abc 1 1..1");
  f.Key(kEnd, kShiftKey);
  edit.SetFocused(false);
  EXPECT_EQ(EditFixture::State(edit), "abc 4 4..4");
}

// The steps run in sequence on one edit. Left at 1 and Right at 5 stay put. Plain Left from the
// selection 2..5 moves the caret from 5 to 4 and collapses the selection there. Shift keeps 4 as
// the anchor, so Shift+Home gives 1..4 and a following Shift+Right gives 2..4.
TEST(Edit, ArrowsHomeAndEndMoveTheCaretAndShiftDragsTheSelection) {
  EditFixture f;
  Edit& edit = f.Focus({{"Caption", "abcd"}});
  const struct {
    int key;
    uint32_t shift;
    std::string state;
  } steps[] = {
      {kHome, 0, "abcd 1 1..1"},          {kLeft, 0, "abcd 1 1..1"},
      {kRight, 0, "abcd 2 2..2"},         {kRight, kShiftKey, "abcd 3 2..3"},
      {kEnd, kShiftKey, "abcd 5 2..5"},   {kRight, kShiftKey, "abcd 5 2..5"},
      {kLeft, 0, "abcd 4 4..4"},          {kHome, kShiftKey, "abcd 1 1..4"},
      {kRight, kShiftKey, "abcd 2 2..4"}, {kEnd, 0, "abcd 5 5..5"},
  };
  for (const auto& step : steps) {
    f.Key(step.key, step.shift);
    EXPECT_EQ(EditFixture::State(edit), step.state) << step.key << " " << step.shift;
  }
}

// Each case starts from "abcd" with everything selected, so a key that should act on one character
// first needs Home, End or a plain arrow to collapse the selection.
TEST(Edit, BackspaceAndDeleteTakeOneCharacterOrTheSelection) {
  const struct {
    std::vector<std::pair<int, uint32_t>> keys;
    std::string state;
  } cases[] = {
      {{{kHome, 0}, {kBackspace, 0}}, "abcd 1 1..1"},
      {{{kLeft, 0}, {kBackspace, 0}}, "abd 3 3..3"},
      {{{kEnd, 0}, {kDelete, 0}}, "abcd 5 5..5"},
      {{{kHome, 0}, {kDelete, 0}}, "bcd 1 1..1"},
      {{{kHome, 0}, {kRight, 0}, {kRight, kShiftKey}, {kRight, kShiftKey}, {kBackspace, 0}},
       "ad 2 2..2"},
      {{{kEnd, 0}, {kLeft, kShiftKey}, {kLeft, kShiftKey}, {kDelete, 0}}, "ab 3 3..3"},
      {{{kBackspace, 0}}, " 1 1..1"},  // everything selected on focus
  };
  for (const auto& c : cases) {
    EditFixture f;
    Edit& edit = f.Focus({{"Caption", "abcd"}});
    // "abd 3 3..3": End-of-focus caret 5, Left to 4, Backspace removes the c before it.
    for (const auto& [key, shift] : c.keys) f.Key(key, shift);
    EXPECT_EQ(EditFixture::State(edit), c.state);
  }
}

// A character is kept only if the font has a glyph for it and the filters pass it. The fixture
// font has the blank, a to h, x and the digits, so z is dropped. The control characters CR, tab
// and 7 are never inserted.
TEST(Edit, TypingTakesOnlyCharactersTheFontAndTheFiltersAllow) {
  const struct {
    Props props;
    std::u16string typed;
    std::string kept;
  } cases[] = {
      {{}, u"ab c", "ab c"},
      {{}, u"azb", "ab"},        // no glyph for z
      {{}, u"a\rb\t\x7", "ab"},  // control characters
      {{{"InputMode", "imNumbersOnly"}}, u"a1b2", "12"},
      {{{"ForbiddenChars", "b"}}, u"abc", "ac"},
  };
  for (const auto& c : cases) {
    EditFixture f;
    Edit& edit = f.Focus(c.props);
    f.Type(c.typed);
    EXPECT_EQ(edit.CaptionText(), c.kept);
    EXPECT_EQ(edit.CaretPos(), static_cast<int32_t>(c.kept.size()) + 1);
  }
}

// Home, Right and Shift+Right select 2..3 ("b"). The x replaces it, leaving the caret at 3.
TEST(Edit, ACharacterReplacesTheSelectionAtTheCaret) {
  EditFixture f;
  Edit& edit = f.Focus({{"Caption", "abcd"}});
  f.Key(kHome);
  f.Key(kRight);
  f.Key(kRight, kShiftKey);
  f.Type(u"x");
  EXPECT_EQ(EditFixture::State(edit), "axcd 3 3..3");
  // A character refused leaves the selection.
  f.Key(kLeft, kShiftKey);
  f.Type(u"z");
  // z has no glyph, so the selection 2..3 made by Shift+Left survives the refused key.
  EXPECT_EQ(EditFixture::State(edit), "axcd 2 2..3");
}

// Characters are typed one at a time, and each is refused once it would break the limit. The width
// is measured on what is drawn, so a mask character counts at its own width.
TEST(Edit, TypingStopsAtTheLengthAndTheWidthMeasuredAsShown) {
  const struct {
    Props props;
    std::string kept;
  } cases[] = {
      {{{"MaxLength", "3"}}, "abc"},
      // Narrower than 43 - 3 = 40: three glyphs of 10, or one star of 20 when masked.
      {{{"MaxWidth", "43"}}, "abc"},
      {{{"MaxWidth", "43"}, {"PasswordChar", "*"}}, "a"},
  };
  for (const auto& c : cases) {
    EditFixture f;
    Edit& edit = f.Focus(c.props);
    f.Type(u"abcde");
    EXPECT_EQ(edit.CaptionText(), c.kept);
  }
}

// The full edit refuses new characters but still selects, copies, cuts and deletes.
TEST(Edit, AFullEditStillSelectsCopiesCutsAndDeletes) {
  EditFixture f;
  Edit& edit = f.Focus({{"MaxLength", "3"}, {"Caption", "abc"}});
  f.Key(kHome);
  f.Type(std::u16string(1, kCtrlA));
  EXPECT_EQ(EditFixture::State(edit), "abc 4 1..4");
  f.Type(std::u16string(1, kCtrlC));
  EXPECT_EQ(f.host.clipboard, "abc");
  // The anchor stays at 1 and the caret moves from 4 to 3, so the cut takes "ab".
  f.Key(kLeft, kShiftKey);  // the selection shrinks to "ab"
  f.Type(std::u16string(1, kCtrlX));
  EXPECT_EQ(f.host.clipboard, "ab");
  EXPECT_EQ(EditFixture::State(edit), "c 1 1..1");
  // After the cut only "c" is left, so "de" fits under MaxLength 3 and gives "dec" with the caret
  // at 3. Backspace then removes the e.
  f.Type(u"de");
  f.Key(kBackspace);
  EXPECT_EQ(EditFixture::State(edit), "dc 2 2..2");
}

// Each case types x first, so the pasted text lands after it. The paste is filtered as typing
// would be: CR, LF and tab are dropped, and so is a character without a glyph. With MaxWidth 43,
// x, a and b make 30, and c would reach 40, which is not narrower than 40.
TEST(Edit, PasteObeysEveryFilterOfTyping) {
  const struct {
    Props props;
    std::string clipboard;
    std::string kept;
  } cases[] = {
      {{}, "ab\r\nc\td", "xabcd"},
      {{},
       "a\xD0\x96"
       "b",
       "xab"},  // no glyph
      {{{"InputMode", "imNumbersOnly"}}, "1a2 3", "123"},
      {{{"ForbiddenChars", "c"}}, "abcd", "xabd"},
      {{{"MaxLength", "4"}}, "abcdefg", "xabc"},
      {{{"MaxWidth", "43"}}, "abcdefg", "xab"},
  };
  for (const auto& c : cases) {
    EditFixture f;
    Edit& edit = f.Focus(c.props);
    f.Type(u"x");
    f.host.clipboard = c.clipboard;
    f.Type(std::u16string(1, kCtrlV));
    EXPECT_EQ(edit.CaptionText(), c.kept) << c.clipboard;
    // Caption() is counted rather than the kept text, and the caret must sit after whatever the
    // paste left.
    EXPECT_EQ(edit.CaretPos(), static_cast<int32_t>(edit.Caption().size()) + 1);
  }
}

// The selection 1..3 is "ab", so "hh" replaces it and the caret ends at 3.
TEST(Edit, PasteReplacesTheSelection) {
  EditFixture f;
  Edit& edit = f.Focus({{"Caption", "abcd"}});
  f.Key(kHome);
  f.Key(kRight, kShiftKey);
  f.Key(kRight, kShiftKey);
  f.host.clipboard = "hh";
  f.Type(std::u16string(1, kCtrlV));
  EXPECT_EQ(EditFixture::State(edit), "hhcd 3 3..3");
}

// With a PasswordChar set, Ctrl+C and Ctrl+X leave the clipboard and the text untouched, and the
// whole-text selection from focus stays.
TEST(Edit, AMaskedTextNeverReachesTheClipboard) {
  EditFixture f;
  Edit& edit = f.Focus({{"Caption", "abc"}, {"PasswordChar", "*"}});
  f.host.clipboard = "before";
  f.Type(std::u16string(1, kCtrlC));
  f.Type(std::u16string(1, kCtrlX));
  EXPECT_EQ(f.host.clipboard, "before");
  EXPECT_EQ(EditFixture::State(edit), "abc 4 1..4");
}

TEST(Edit, AnEditReadOnlyOrWithoutFocusIgnoresTheKeyboard) {
  // The read-only edit is focused but still ignores keys. The writable one is never focused, since
  // Make does not focus, and it ignores keys for that reason.
  for (const bool read_only : {true, false}) {
    EditFixture f;
    Edit& edit = f.Make({{"Caption", "ab"}, {"ReadOnly", read_only ? "True" : "False"}});
    if (read_only) edit.SetFocused(true);
    const std::string before = EditFixture::State(edit);
    f.Key(kHome);
    f.Key(kDelete);
    f.Type(u"c");
    f.host.clipboard = "d";
    f.Type(std::u16string(1, kCtrlV));
    EXPECT_EQ(EditFixture::State(edit), before) << read_only;
  }
}

// After Left and Shift+Left the caret is at 1 and 1..2 is selected. The background draws first at
// 10,20. The selection fill follows over the first 10 pixel glyph, from 13 to 23 and 16 high from
// 22, in colour 9. Then come the glyphs in colour 7, and last a caret fill 1 pixel wide at x 13.
TEST(Edit, DrawsSelectionTextAndCaretAtItsShiftedPlace) {
  EditFixture f;
  f.host.pictures["Back.png"] = {200, 20};
  Edit& edit = f.Focus({{"Caption", "ab"}, {"Picture", "Back.png"}});
  f.Key(kLeft);
  f.Key(kLeft, kShiftKey);
  f.host.log.clear();
  edit.Draw();
  EXPECT_THAT(f.host.log, ElementsAre("draw Back.png 10,20 255", "fill 13,22,23,38 9 200",
                                      "glyphs F.png 13,22:0,0,10,16 23,22:0,0,10,16 in 7",
                                      "fill 13,22,14,38 7 200"));
}

// Each star is 20 wide, so the stars go at 13 and 33. After End the caret is at 3, at 13 + 40 =
// 53, and the caret picture replaces the fill.
TEST(Edit, AMaskedTextIsDrawnAsStarsAndTheCaretPictureFollowsThem) {
  EditFixture f;
  Edit& edit = f.Focus({{"Caption", "ab"}, {"PasswordChar", "*"}, {"CursorPicture", "Caret.png"}});
  f.Key(kEnd);
  f.host.log.clear();
  edit.Draw();
  EXPECT_THAT(f.host.log, ElementsAre("glyphs F.png 13,22:0,0,20,16 33,22:0,0,20,16 in 7",
                                      "draw Caret.png 53,22 200"));
}

// The caret shows during the first half of each 1000 unit period of host.now and hides during the
// second. The edit turns dirty only at the ticks where that phase changes: at 500 and 1000, not at
// 100 or 999. One logged draw is the text and the second is the caret.
TEST(Edit, TheCaretBlinksEveryHalfSecondOnlyWhileFocused) {
  EditFixture f;
  Edit& edit = f.Focus({{"Caption", "a"}});
  f.Key(kEnd);
  const struct {
    uint32_t now;
    bool dirty;
    bool caret_drawn;
  } steps[] = {{100, false, true}, {500, true, false}, {999, false, false}, {1000, true, true}};
  for (const auto& step : steps) {
    edit.ClearDirty();
    f.host.now = step.now;
    f.engine.Tick();
    EXPECT_EQ(edit.Dirty(), step.dirty) << step.now;
    f.host.log.clear();
    edit.Draw();
    EXPECT_EQ(f.host.log.size(), step.caret_drawn ? 2u : 1u) << step.now;
  }
  edit.SetFocused(false);
  f.host.log.clear();
  edit.Draw();
  EXPECT_THAT(f.host.log, ElementsAre("glyphs F.png 13,22:0,0,10,16 in 7"));
}

// With imNumbersOnly the multi-byte caption is refused and reads back empty. After imNormal it is
// kept even though the fixture font has no glyph for it, so setting Caption does not check the
// font.
TEST(Edit, PublishesItsPropertiesByName) {
  EditFixture f;
  f.Make({{"CharSet", "204"}, {"Caption", "\xD0\x96"}, {"InputMode", "imNumbersOnly"}});
  EXPECT_EQ(f.Get("W_E", "CharSet"), "204");
  EXPECT_EQ(f.Get("W_E", "InputMode"), "imNumbersOnly");
  EXPECT_EQ(f.Get("W_E", "Caption"), "");
  f.engine.SetObjectProperty("W_E", "InputMode", "imNormal");
  f.engine.SetObjectProperty("W_E", "Caption",
                             "\xD0\x96"
                             "1");
  EXPECT_EQ(f.Get("W_E", "Caption"),
            "\xD0\x96"
            "1");
  std::vector<std::string> names;
  f.engine.SetObjectProperty("W_E", "CursorPicture", "Caret.png");
  // Only CursorPicture is set, so the caret picture is the one name listed.
  f.Find<Edit>("W_E").AppendPictureList(names);
  EXPECT_THAT(names, ElementsAre("Caret.png"));
}

}  // namespace
}  // namespace sw::ui
