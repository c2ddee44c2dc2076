/*
 * Tests Font measuring and drawing, metrics parsing and FontEngine loading, against a FakeHost
 * whose log holds one line per glyph batch. Each metrics record reads code:x:y:before:width:after,
 * and a character advances by before + width + after. For example "A" is 1 + 12 + 1 = 14. A
 * character without a record uses the first record, called record 0, which is the one for "?"
 * here. Each glyph in the log appears as screen x,y followed by its source rectangle as left, top,
 * right and bottom in the picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/font_engine.h"
#include "engine/ui/ui_error.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using testing::FakeHost;

// "A" (1, 12, 1) at (0, 0) and "B" (0, 10, 2) at (20, 0), 16 high, after a record 0 for "?".
constexpr const char* kFontFile =
    "<Font><Name>Test</Name><Height>16</Height><Picture>Test.png</Picture>"
    "<Metrics>63:40:0:0:8:1,65:0:0:1:12:1,66:20:0:0:10:2</Metrics></Font>";

struct FontFixture {
  // Each fixture owns its own FontEngine, so loading the same file in every test does not clash on
  // the font name.
  FontFixture() { fonts.LoadFont(kFontFile); }
  Font& font() { return *fonts.FindFont("Test"); }
  FakeHost host;
  FontEngine fonts{host};
};

TEST(Font, MeasuresEachCharacterByItsRecordAndOthersByRecordZero) {
  FontFixture f;
  // A takes 14 and B takes 0 + 10 + 2 = 12.
  EXPECT_EQ(f.font().TextWidth(u"AB"), 26);
  EXPECT_EQ(f.font().TextWidth(u""), 0);
  // The character has no record, so it takes record 0: 0 + 8 + 1 = 9.
  EXPECT_EQ(f.font().TextWidth(u"\u0416"), 9);  // no record: record 0
  EXPECT_TRUE(f.font().HasChar(u'A'));
  // HasChar accepts the blank even though no record exists for it.
  EXPECT_TRUE(f.font().HasChar(u' '));
  EXPECT_FALSE(f.font().HasChar(u'Z'));
  EXPECT_THAT(f.fonts.GetPictureList(), ElementsAre("Test.png"));
}

TEST(Font, DrawsATextInOneCallWithEachGlyphAfterTheAdvanceBeforeIt) {
  FontFixture f;
  // A's glyph goes at 100 + 1 = 101. B's glyph goes after A's before and width plus its own
  // before: 101 + 12 + 1 + 0 = 114.
  f.font().DrawText(100, 50, 255, 200, u"AB");
  EXPECT_THAT(f.host.log, ElementsAre("glyphs Test.png 101,50:0,0,12,16 114,50:20,0,30,16"));
  f.host.log.clear();
  // Blanks only, or one character the font lacks: nothing. In a longer text it takes record 0.
  for (const std::u16string text : {u"  \t ", u"Z", u""}) f.font().DrawText(0, 0, 0, 255, text);
  EXPECT_TRUE(f.host.log.empty());
  f.font().DrawText(0, 0, 0, 255, u"AZ");
  // Z falls back to record 0, placed at 1 + 12 + 1 = 14, and its source is 40..48.
  EXPECT_THAT(f.host.log, ElementsAre("glyphs Test.png 1,0:0,0,12,16 14,0:40,0,48,16"));
}

TEST(Font, ATextLongerThanTheGlyphBufferGoesOutInSeveralCalls) {
  FontFixture f;
  const std::u16string text(FontEngine::kGlyphBufferSize + 5, u'A');
  f.font().DrawText(0, 0, 0, 255, text);
  ASSERT_EQ(f.host.log.size(), 2u);
  // The first call fills the buffer, and the second carries the 5 glyphs left over, each logged
  // with one colon.
  EXPECT_EQ(std::count(f.host.log[1].begin(), f.host.log[1].end(), ':'), 5);
}

TEST(Font, MetricsTextsThatAreNotATable) {
  const std::pair<const char*, const char*> refused[] = {
      {"65:0:0:x:1:1", "'x' is not a valid integer value"},
      {"70000:0:0:0:1:1", "'70000' is not a character code (0 to 65535)"},
      {"-1:0:0:0:1:1", "'-1' is not a character code (0 to 65535)"},
      {"65:0:0:2000000000:1:1", "'2000000000' is out of range (-1000000 to 1000000)"},
  };
  for (const auto& [metrics, error] : refused) {
    FontFixture f;
    try {
      f.font().SetMetrics(metrics);
      ADD_FAILURE() << metrics;
    } catch (const UiError& e) {
      EXPECT_EQ(e.what(), std::string(error));
    }
    // A refused table throws UiError and leaves the earlier one in force, so A still measures 14.
    EXPECT_EQ(f.font().TextWidth(u"A"), 14) << "the old table stays";
  }
  FontFixture f;
  // A trailing "," is one more record, all zero, for code 0; missing parts are 0.
  f.font().SetMetrics("65:0:0:1:12,");
  // The missing after counts as 0, so A advances 1 + 12 = 13.
  EXPECT_EQ(f.font().TextWidth(u"A"), 13);
  EXPECT_EQ(f.font().Record(u'\0')->width, 0);
  f.font().SetMetrics("");
  // An empty text leaves no records at all, so nothing falls back to record 0 and A measures 0.
  EXPECT_EQ(f.font().TextWidth(u"A"), 0);
}

TEST(Font, AFontWithoutRecordsMeasuresNothingAndDrawsNothing) {
  FakeHost host;
  FontEngine fonts(host);
  fonts.LoadFont("<Font><Name>Empty</Name><Picture>E.png</Picture></Font>");
  Font& font = *fonts.FindFont("Empty");
  EXPECT_EQ(font.TextWidth(u"AB"), 0);
  EXPECT_EQ(font.Record(u'A'), nullptr);
  font.DrawText(0, 0, 0, 255, u"AB");
  EXPECT_TRUE(host.log.empty());
}

// The first case repeats a name that is already loaded. The second names a new font but then fails
// on an unknown property. Neither one stays registered.
TEST(Font, AFontFileThatFailsLeavesNoFontBehind) {
  FontFixture f;
  const std::pair<std::string, std::string> cases[] = {
      {kFontFile, "[TKepBaseClasses.SetName] The name \"Test\" is present !"},
      {"<Font><Name>Other</Name><Colour>3</Colour></Font>",
       "[TKepEngine.SetObjectProperty] Object \"Other\", property \"Colour\", value \"3\": "
       "unknown property"},
  };
  for (const auto& [text, error] : cases) {
    try {
      f.fonts.LoadFont(text);
      ADD_FAILURE() << text;
    } catch (const UiError& e) {
      EXPECT_EQ(e.what(), error);
    }
  }
  EXPECT_EQ(f.fonts.Objects().size(), 1u);
  EXPECT_EQ(f.fonts.FindFont("Other"), nullptr);
}

}  // namespace
}  // namespace sw::ui
