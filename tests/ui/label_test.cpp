/*
 * Checks label text layout and drawing with a font whose glyphs are all 10 by 16, so a width of 50
 * holds five characters. LabelFixture loads that font into a FontEngine bound to the host and
 * hands it to the engine. Make builds the label W_L inside an 800 by 600 window W, and Texts turns
 * each laid-out line into "text@x,y". The cases cover word wrapping, alignment and vertical
 * layout, state pictures and text shift on hover and press, click handling, justified spacing and
 * the picture list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/font_engine.h"
#include "engine/ui/label.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// Every character of the test font is 10 pixels wide and 16 high; the glyph of "x" lies at 30.
struct LabelFixture : EngineFixture {
  LabelFixture() {
    // Entries are separated by commas and keyed by character code; the 30 given for "x" is the
    // source position that the draw test expects as 30..40.
    std::string metrics = "0:0:0:0:10:0";
    for (char16_t c : u" abcdefghx") {
      metrics +=
          "," + std::to_string(static_cast<int>(c)) + ":" + (c == u'x' ? "30" : "0") + ":0:0:10:0";
    }
    fonts.LoadFont(
        "<Font><Name>KepUnicode</Name><Height>16</Height><Picture>F.png</Picture>"
        "<Metrics>" +
        metrics + "</Metrics></Font>");
    engine.SetFonts(&fonts);
  }
  Label& Make(const std::string& caption, Props more = {}) {
    Props props{{"Width", "50"}, {"Height", "100"}, {"Visible", "True"}};
    props.insert(props.end(), more.begin(), more.end());
    // Caption is added last, after the size props and any the caller supplies.
    props.emplace_back("Caption", caption);
    engine.LoadInterface(Li({Window("W", {{"Width", "800"}, {"Height", "600"}}),
                             Child("W_L", "W", props, "TKepLabel")}));
    // The static_cast relies on W_L having been made with the TKepLabel class.
    return static_cast<Label&>(*engine.FindObject("W_L"));
  }
  std::vector<std::string> Texts(const Label& label) {
    std::vector<std::string> texts;
    for (const LabelLine& line : label.Lines()) {
      // Each unit of the line text is narrowed to a char, which keeps the ASCII test captions
      // readable.
      texts.push_back(std::string(line.text.begin(), line.text.end()) + "@" +
                      std::to_string(line.x) + "," + std::to_string(line.y));
    }
    return texts;
  }
  FontEngine fonts{host};
};

TEST(Label, WrapsAtTheLastBlankOrCutsAWordThatDoesNotFit) {
  // In a 50-wide label, "aaaa bbb" would take 80 pixels, so the break falls at the blank; a word
  // of more than five glyphs is cut at 50; CR LF and tab count as blanks.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"aaaa bbb cc", {"aaaa@0,0", "bbb@0,16", "cc@0,32"}},
      {"abcdefgh", {"abcde@0,0", "fgh@0,16"}},
      {"aa     bb  ", {"aa@0,0", "bb@0,16"}},  // blanks at a break start no line
      {"ab\r\ncd\tef", {"ab cd@0,0", "ef@0,16"}},
  };
  // Every row gets a fresh fixture, because Make loads W and W_L again and the rows must not share
  // objects.
  for (const auto& [caption, lines] : cases) {
    LabelFixture f;
    EXPECT_EQ(f.Texts(f.Make(caption)), lines) << caption;
  }
}

TEST(Label, AGlyphWiderThanTheLabelStandsOnALineOfItsOwn) {
  LabelFixture f;
  // At width 5 no glyph fits, yet each one is still placed, one per line.
  EXPECT_EQ(f.Texts(f.Make("abc", {{"Width", "5"}})),
            (std::vector<std::string>{"a@0,0", "b@0,16", "c@0,32"}));
}

TEST(Label, KeepsNoLinesWithoutASize) {
  LabelFixture f;
  // Width 0 gives no lines.
  EXPECT_TRUE(f.Make("abc", {{"Width", "0"}}).Lines().empty());
  // A caption set before the height breaks once the height is there.
  f.engine.Clear();
  f.engine.LoadInterface(
      Li({Window("W"),
          Child("W_L", "W", {{"Width", "50"}, {"Caption", "ab"}, {"Height", "20"}}, "TKepLabel")}));
  // Here Caption comes before Height in the props, and the label still gets its one line.
  EXPECT_EQ(static_cast<Label&>(*f.engine.FindObject("W_L")).Lines().size(), 1u);
}

TEST(Label, AlignsAndLaysOutTheBlockOfLines) {
  // taCenter gives (200 - 50) / 2 + 3 = 78 and taRight gives 200 - 50 = 150. For tlCenter the
  // block is 16 + 4 + 16 = 36 high, so it starts at (100 - 36) / 2 = 32 and the next line at 32 +
  // 20 = 52. For tlBottom the start is 100 - 32 - 1 = 67, then 83.
  const std::tuple<Props, std::vector<std::string>> cases[] = {
      {{{"Width", "200"}, {"Alignment", "taCenter"}, {"TextShiftLeft", "3"}}, {"abcde@78,0"}},
      {{{"Width", "200"}, {"Alignment", "taRight"}}, {"abcde@150,0"}},
      {{{"Width", "30"}, {"Layout", "tlCenter"}, {"LineSpace", "4"}},
       {"abc@0,32", "de@0,52"}},  // block 36 high in 100
      {{{"Width", "30"}, {"Layout", "tlBottom"}, {"TextShiftTop", "-1"}}, {"abc@0,67", "de@0,83"}},
  };
  for (const auto& [props, lines] : cases) {
    LabelFixture f;
    EXPECT_EQ(f.Texts(f.Make("abcde", props)), lines);
  }
}

TEST(Label, DrawsItsPictureByStateThenItsLinesInTheirColour) {
  LabelFixture f;
  Label& label = f.Make("ax", {{"Picture", "Up.png"},
                               {"MouseOverPicture", "Over.png"},
                               {"MouseDownPicture", "Down.png"},
                               {"Color", "1"},
                               {"MouseOverColor", "2"},
                               {"TextDownShiftLeft", "1"}});
  f.engine.ShowModal("W");
  label.Draw();
  // Moving over the label switches to the over picture; the press switches to the down picture and
  // moves the glyphs right by TextDownShiftLeft 1.
  f.engine.MouseMove(0, 5, 5);
  label.Draw();
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 5, 5);
  label.Draw();
  // The glyph for "x" is cut from 30,0 to 40,16 of F.png.
  EXPECT_THAT(f.host.log,
              ElementsAre("draw Up.png 0,0 255", "glyphs F.png 0,0:0,0,10,16 10,0:30,0,40,16",
                          "draw Over.png 0,0 255", "glyphs F.png 0,0:0,0,10,16 10,0:30,0,40,16",
                          "draw Down.png 0,0 255", "glyphs F.png 1,0:0,0,10,16 11,0:30,0,40,16"));
}

TEST(Label, AClickRunsItsScriptOnlyWhenReleasedOverIt) {
  LabelFixture f;
  f.Make("a", {{"OnMouseUp", "ExecMethod Method=\"Clicked\";"}, {"SoundMouseUp", "click.ogg"}});
  f.engine.ShowModal("W");
  f.owner.log.clear();
  // Pressed, then released outside: nothing.
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 5, 5);
  // A release away from the label runs no script and plays no sound.
  f.engine.MouseMove(kLeftButtonHeld, 300, 300);
  f.engine.MouseUp(kLeftButton, 0, 300, 300);
  EXPECT_TRUE(f.owner.log.empty());
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 5, 5);
  f.engine.MouseUp(kLeftButton, 0, 5, 5);
  EXPECT_THAT(f.owner.log, ElementsAre("method Clicked from W_L"));
  EXPECT_THAT(f.host.log, ElementsAre("sound click.ogg"));
  // The right button is no click.
  f.engine.MouseDown(1, 0, 5, 5);
  f.engine.MouseUp(1, 0, 5, 5);
  EXPECT_EQ(f.owner.log.size(), 1u);
}

TEST(Label, JustifiedLinesSpreadTheFreePixelsOverTheirBlanks) {
  LabelFixture f;
  // "a b c" is 50 wide in 57: 7 pixels over 2 blanks, 3 each and one left over.
  Label& label = f.Make("a b c dd", {{"Width", "57"}, {"Alignment", "taJustify"}});
  ASSERT_EQ(label.Lines().size(), 2u);
  f.host.log.clear();
  label.Draw();
  ASSERT_GE(f.host.log.size(), 3u);
  // A justified line draws each word in its own glyphs call.
  EXPECT_EQ(f.host.log[0], "glyphs F.png 0,0:0,0,10,16");
  // The positions are 0, 23 and 47: the first blank widens by 3 to 13 pixels, and the second by 3
  // plus the leftover pixel to 14.
  EXPECT_EQ(f.host.log[1], "glyphs F.png 23,0:0,0,10,16");
  EXPECT_EQ(f.host.log[2], "glyphs F.png 47,0:0,0,10,16");
  // The last line is not justified.
  EXPECT_EQ(f.host.log.back(), "glyphs F.png 0,16:0,0,10,16 10,16:0,0,10,16");
}

TEST(Label, NamesEveryPictureItShows) {
  LabelFixture f;
  Label& label = f.Make("a", {{"Picture", "Up.png"}, {"MouseDownPicture", "Down.png"}});
  std::vector<std::string> names;
  label.AppendPictureList(names);
  // Both state pictures are listed, Picture first, then MouseDownPicture.
  EXPECT_THAT(names, ElementsAre("Up.png", "Down.png"));
  EXPECT_EQ(f.Get("W_L", "Caption"), "a");
  f.engine.SetObjectProperty("W_L", "Caption", "\xD0\x96x");
  // A caption with bytes above 127 reads back unchanged.
  EXPECT_EQ(f.Get("W_L", "Caption"), "\xD0\x96x");
}

}  // namespace
}  // namespace sw::ui
