/*
 * Tests RichLabel, which parses brace tags in its caption, keeps stacks of font, colour and
 * alignment, wraps text into lines of segments and draws them. Each link is turned into a separate
 * label. RichFixture's Lines and Segments print the layout with x relative to the text area, while
 * TextsDrawn turns the host's draw log into absolute positions and colours. Both test fonts are
 * monospaced, KepUnicode 10 by 16 and Wide 20 by 24, so positions follow from character counts.
 */
#include "engine/ui/rich_label.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/rich_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

using Expected = std::vector<std::string>;

// Each text the host drew as "x,y colour C alpha A" of its first glyph.
Expected TextsDrawn(const std::vector<std::string>& log) {
  Expected texts;
  for (const std::string& entry : log) {
    if (!entry.starts_with("glyphs ")) continue;
    // Skips the picture name after "glyphs " and keeps the place up to the first colon. For
    // example, "glyphs KepUnicode.png 7,7:0,0,10,16 colour 9 alpha 255" gives "7,7 colour 9 alpha
    // 255".
    const size_t first = entry.find(' ', 7) + 1;
    const std::string place = entry.substr(first, entry.find(':', first) - first);
    texts.push_back(place + entry.substr(entry.find(" colour ")));
  }
  return texts;
}

TEST(RichLabel, WrapsLikeALabelAcrossItsSegments) {
  // The label is 50 wide, room for five 10-pixel glyphs. "aaaa bbb" would take 80, so the line
  // wraps at the blank. A longer word is cut after five glyphs, trailing blanks are dropped, and
  // line breaks and tabs count as blanks.
  const std::tuple<std::string, Props, Expected> cases[] = {
      {"aaaa bbb cc", {}, {"aaaa@0,0", "bbb@0,16", "cc@0,32"}},
      {"aa{$1}aa bb{/$}b cc", {}, {"aaaa@0,0", "bbb@0,16", "cc@0,32"}},
      {"abcdefgh", {}, {"abcde@0,0", "fgh@0,16"}},
      {"aa     bb  ", {}, {"aa@0,0", "bb@0,16"}},
      {"ab\r\ncd\tef", {}, {"ab cd@0,0", "ef@0,16"}},
      // A glyph wider than the line stands alone rather than stopping the wrap.
      {"abc", {{"Width", "5"}}, {"a@0,0", "b@0,16", "c@0,32"}},
      {"{Font Wide}ab", {{"Width", "15"}}, {"a@0,0", "b@0,24"}},
      // No room, no lines.
      {"abc", {{"Width", "10"}, {"TextShiftLeft", "10"}}, {}},
  };
  for (const auto& [caption, props, lines] : cases) {
    RichFixture f;
    EXPECT_EQ(RichFixture::Lines(f.Make(caption, props)), lines) << caption;
  }
  RichFixture f;
  const RichLabel& label = f.Make("aa{$1}aa bb{/$}b cc");
  EXPECT_THAT(RichFixture::Segments(label.RichLines()[1]),
              ElementsAre("bb@0:KepUnicode:1", "b@20:KepUnicode:-"));
}

TEST(RichLabel, AlignsEachLineByTheAlignmentInForceWhenItBegan) {
  // In 100 pixels "abc" takes 30, so centred it sits at 35 and right-aligned at 70. With
  // TextShiftLeft 10 the room is 90, giving 60, since x is measured inside the shifted area.
  const std::tuple<std::string, Props, Expected> cases[] = {
      {"{Center}abc", {}, {"abc@35,0"}},
      {"{Right}abc", {}, {"abc@70,0"}},
      {"{Right}ab{/Right}", {}, {"ab@80,0"}},
      {"{Right}{/Right}ab", {}, {"ab@0,0"}},
      // The label's own alignment stays at the bottom of the stack.
      {"{/Right}{/Left}abc", {{"Alignment", "taRight"}}, {"abc@70,0"}},
      {"{Left}ab{BR/}{/Left}cd", {{"Alignment", "taCenter"}}, {"ab@0,0", "cd@40,16"}},
      {"{Right}abc", {{"TextShiftLeft", "10"}}, {"abc@60,0"}},
  };
  for (const auto& [caption, props, lines] : cases) {
    RichFixture f;
    Props sized{{"Width", "100"}};
    sized.insert(sized.end(), props.begin(), props.end());
    EXPECT_EQ(RichFixture::Lines(f.Make(caption, sized)), lines) << caption;
  }
}

TEST(RichLabel, JustifiesWrappedLinesOverTheBlanksOfAllSegments) {
  RichFixture f;
  // "a a bb cc" is 80 wide in 103: 23 pixels over 2 blanks, 11 each and the last one 12.
  const RichLabel& label = f.Make("{Justify}a{$1}a bb{/$} cc dd", {{"Width", "103"}});
  ASSERT_EQ(label.RichLines().size(), 2u);
  // The blank after the second a widens by 11, so bb starts at 10 + 10 + 10 + 11 = 41. The blank
  // after bb widens by 12, so cc starts at 61 + 10 + 12 = 83.
  EXPECT_THAT(RichFixture::Segments(label.RichLines()[0]),
              ElementsAre("a@0:KepUnicode:-", "a @10:KepUnicode:1", "bb@41:KepUnicode:1",
                          " @61:KepUnicode:-", "cc@83:KepUnicode:-"));
  EXPECT_EQ(label.RichLines()[0].width, 103);
  // The last line is not stretched.
  EXPECT_EQ(RichFixture::Lines(label)[1], "dd@0,16");
}

TEST(RichLabel, BreaksAndRulesStackTheLines) {
  const std::tuple<std::string, Props, Expected> cases[] = {
      {"ab{BR/}cd", {}, {"ab@0,0", "cd@0,16"}},
      {"ab{BR 5}cd", {}, {"ab@0,0", "cd@0,21"}},
      {"ab{BR/}cd", {{"LineSpace", "2"}}, {"ab@0,0", "cd@0,18"}},
      {"ab{BR/}{BR/}cd", {}, {"ab@0,0", "@0,16", "cd@0,32"}},
      {"ab{HR 3}cd", {}, {"ab@0,0", "@0,16", "cd@0,19"}},
      {"a{Font Wide}b{/F}c{BR/}d", {}, {"abc@0,0", "d@0,24"}},
      // Breaks that do not fit are no breaks.
      {"ab{BR x}cd{BR -1}e{HR}", {}, {"abcde@0,0"}},
  };
  for (const auto& [caption, props, lines] : cases) {
    RichFixture f;
    EXPECT_EQ(RichFixture::Lines(f.Make(caption, props)), lines) << caption;
  }
}

TEST(RichLabel, PushesAndPopsColoursAndFonts) {
  // {/F} undoes the whole {Font Wide $FF} tag, font and colour together, while {/$} pops only the
  // colour. The malformed {$1g} and bare {$} push nothing, so the first pop reaches back to the
  // label's own colour and the second is an empty pop.
  const std::pair<std::string, Expected> cases[] = {
      {"a{Font Wide}b{/F}c", {"a@0:KepUnicode:-", "b@10:Wide:-", "c@30:KepUnicode:-"}},
      {"{Font Wide $FF}b{/F}c", {"b@0:Wide:255", "c@20:KepUnicode:-"}},
      {"{$FF}a{Font Wide}b{/$}c{/F}d",
       {"a@0:KepUnicode:255", "b@10:Wide:255", "c@30:Wide:-", "d@50:KepUnicode:-"}},
      {"{$FF}a{$1g}b{$}c{/$}{/$}d", {"abc@0:KepUnicode:255", "d@30:KepUnicode:-"}},
      {"{$FFFFFFFF}a", {"a@0:KepUnicode:4294967295"}},
  };
  for (const auto& [caption, segments] : cases) {
    RichFixture f;
    const RichLabel& label = f.Make(caption, {{"Width", "100"}});
    ASSERT_EQ(label.RichLines().size(), 1u) << caption;
    EXPECT_EQ(RichFixture::Segments(label.RichLines()[0]), segments) << caption;
  }
}

TEST(RichLabel, IgnoresTagsThatDoNotFitAndEmptyPops) {
  // A font tag needs exactly "Font", one blank and a known name. A colour too large for 32 bits,
  // unknown tags and pops with nothing to pop are all dropped.
  for (const std::string caption :
       {"{Font}x", "{Font }x", "{Fo}x", "{F}x", "{Font Nope}x", "{Font  Wide}x",
        "{/F}{/$}{/Link}{/Center}{/Table}{TLeft 20}{Bogus}x", "{$1000000000000}x"}) {
    RichFixture f;
    const RichLabel& label = f.Make(caption);
    ASSERT_EQ(label.RichLines().size(), 1u) << caption;
    EXPECT_THAT(RichFixture::Segments(label.RichLines()[0]), ElementsAre("x@0:KepUnicode:-"))
        << caption;
  }
}

TEST(RichLabel, ShowsEscapedAndUnclosedBracesAsText) {
  // A doubled opening brace is one literal brace, and a tag left open to the end is kept as text.
  const std::pair<std::string, Expected> cases[] = {
      {"a{{b", {"a{b@0,0"}},
      {"ab{$FF", {"ab{$FF@0,0"}},
      {"ab{", {"ab{@0,0"}},
  };
  for (const auto& [caption, lines] : cases) {
    RichFixture f;
    EXPECT_EQ(RichFixture::Lines(f.Make(caption, {{"Width", "100"}})), lines) << caption;
  }
}

TEST(RichLabel, LaysOutTableCellsSideBySide) {
  RichFixture f;
  // In the first row, a is left in 0..40, bc is centred in 40..80 at 50, and d is right-aligned in
  // 80..130 at 120 with its blanks dropped. The second row's 30-wide cell cannot hold abcd, so it
  // starts at 0.
  const RichLabel& label =
      f.Make("ab{Table}{TLeft 40}a{TCenter 40}bc{TRight 50} d {BR/}{TRight 30}abcd{/Table}e",
             {{"Width", "200"}});
  EXPECT_EQ(RichFixture::Lines(label), (Expected{"ab@0,0", "abcd@0,16", "abcd@0,32", "e@0,48"}));
  EXPECT_THAT(RichFixture::Segments(label.RichLines()[1]),
              ElementsAre("a@0:KepUnicode:-", "bc@50:KepUnicode:-", "d@120:KepUnicode:-"));
  // A row does not wrap: text wider than its cell runs on from the cell's left.
  EXPECT_THAT(RichFixture::Segments(label.RichLines()[2]), ElementsAre("abcd@0:KepUnicode:-"));
}

TEST(RichLabel, DrawsItsPictureItsSegmentsAndRulesAtTheLayoutOffset) {
  // With Top 7 and TextShiftTop 3 on a 100-high label, the single 16-high line lands at 10 for
  // tlTop, at 7 + 3 + (100 - 16) / 2 = 52 for tlCenter, or at 7 + 3 + 84 = 94 for tlBottom. x is
  // Left 5 plus TextShiftLeft 2.
  const std::pair<std::string, Expected> cases[] = {
      {"tlTop", {"7,10 colour 9 alpha 128"}},
      {"tlCenter", {"7,52 colour 9 alpha 128"}},
      {"tlBottom", {"7,94 colour 9 alpha 128"}},
  };
  for (const auto& [layout, texts] : cases) {
    RichFixture f;
    RichLabel& label = f.Make("ab", {{"Left", "5"},
                                     {"Top", "7"},
                                     {"TextShiftLeft", "2"},
                                     {"TextShiftTop", "3"},
                                     {"Alpha", "128"},
                                     {"Layout", layout}});
    // Set after the caption: the colour drawn is the label's as it is now.
    f.engine.SetObjectProperty("W_R", "Color", "9");
    f.host.log.clear();
    label.Draw();
    EXPECT_EQ(TextsDrawn(f.host.log), texts) << layout;
  }
  RichFixture f;
  RichLabel& label = f.Make(
      "a{$4}b{HR 2}",
      {{"Left", "5"}, {"Top", "7"}, {"TextShiftLeft", "2"}, {"Picture", "P.png"}, {"Color", "9"}});
  f.host.log.clear();
  label.Draw();
  // The rule runs from x 7 across the 48 pixels of room to 55, at y 23 below the 16-high line and
  // 2 thick. It is drawn in colour 4, still in force from {$4}.
  EXPECT_THAT(f.host.log, ElementsAre("draw P.png 5,7 255",
                                      "glyphs KepUnicode.png 7,7:0,0,10,16 colour 9 alpha 255",
                                      "glyphs KepUnicode.png 17,7:0,0,10,16 colour 4 alpha 255",
                                      "fill 7,23,55,25 4 255"));
}

TEST(RichLabel, SmallerTextSitsOnTheBottomOfItsLine) {
  RichFixture f;
  RichLabel& label = f.Make("a{Font Wide}b{/F}{BR/}c", {{"Top", "7"}});
  f.host.log.clear();
  label.Draw();
  EXPECT_THAT(
      TextsDrawn(f.host.log),
      ElementsAre("0,15 colour 0 alpha 255", "10,7 colour 0 alpha 255", "0,31 colour 0 alpha 255"));
}

TEST(RichLabel, AlignmentSetAfterTheCaptionPlacesTheLinesAgain) {
  RichFixture f;
  RichLabel& label = f.Make("abc", {{"Width", "100"}});
  // Changing Alignment or TextShiftLeft after the caption lays the existing lines out again.
  f.engine.SetObjectProperty("W_R", "Alignment", "taRight");
  EXPECT_EQ(RichFixture::Lines(label), Expected{"abc@70,0"});
  f.engine.SetObjectProperty("W_R", "TextShiftLeft", "10");
  EXPECT_EQ(RichFixture::Lines(label), Expected{"abc@60,0"});
}

struct LinkFixture : RichFixture {
  LinkFixture() {
    Make("go {Link Action ExecMethod Method=\"Quit\";}here{/Link} now",
         {{"Width", "200"},
          {"Left", "5"},
          {"Top", "7"},
          {"LinkColor", "5"},
          {"LinkMouseOverColor", "6"},
          {"Color", "1"}});
    engine.ShowModal("W");
    // Clears what ShowModal logged, so each test sees only its own method calls.
    owner.log.clear();
  }
  RichLabel& label() { return static_cast<RichLabel&>(*engine.FindObject("W_R")); }
};

TEST(RichLabel, MakesALabelOfItsOwnForEachLink) {
  LinkFixture f;
  RichLabel& label = f.label();
  EXPECT_THAT(RichFixture::Segments(label.RichLines()[0]),
              ElementsAre("go @0:KepUnicode:-", "here@30:KepUnicode:-", " now@70:KepUnicode:-"));
  ASSERT_EQ(label.LinkLabels().size(), 1u);
  const RichLabel::LinkLabel& link = label.LinkLabels()[0];
  EXPECT_EQ(link.label->CaptionText(), "here");
  // The link's label covers "here": x from 5 + 30 to 75, and y from 7 to 7 + 16.
  EXPECT_EQ(link.label->Bounds(), (core::Rect{35, 7, 75, 23}));
  EXPECT_EQ(label.LinkAction(link), "ExecMethod Method=\"Quit\";");
  // Not one of the engine's objects: the engine holds the window and the rich label only.
  EXPECT_EQ(f.engine.Objects().size(), 2u);
  // The link follows its label.
  f.engine.SetObjectProperty("W_R", "Left", "20");
  // Moving the rich label to Left 20 puts the link at 20 + 30.
  EXPECT_EQ(link.label->AbsLeft(), 50);
}

TEST(RichLabel, DrawsLinksLastInTheLinkColoursAndClicksRunTheirAction) {
  LinkFixture f;
  RichLabel& label = f.label();
  label.Draw();
  f.label().ClearDirty();
  // Moving the pointer onto the link at 40,10 marks the rich label dirty, and the next draw uses
  // LinkMouseOverColor 6 instead of 5.
  f.engine.MouseMove(0, 40, 10);
  EXPECT_TRUE(label.Dirty());
  label.Draw();
  EXPECT_THAT(
      TextsDrawn(f.host.log),
      ElementsAre("5,7 colour 1 alpha 255", "75,7 colour 1 alpha 255", "35,7 colour 5 alpha 255",
                  "5,7 colour 1 alpha 255", "75,7 colour 1 alpha 255", "35,7 colour 6 alpha 255"));

  // Pressed and released over the link is a click; either end elsewhere is not.
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 40, 10);
  // Released off the link, at 100,10.
  f.engine.MouseUp(kLeftButton, 0, 100, 10);
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 10, 10);
  f.engine.MouseUp(kLeftButton, 0, 40, 10);
  EXPECT_TRUE(f.owner.log.empty());
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 40, 10);
  f.engine.MouseUp(kLeftButton, 0, 41, 11);
  // The action runs as coming from the rich label W_R, not from the link's own label.
  EXPECT_THAT(f.owner.log, ElementsAre("method Quit from W_R"));
}

TEST(RichLabel, LinksKeepTheirPlaceUnderTheLayoutOffset) {
  RichFixture f;
  RichLabel& label = f.Make("a{Link Action x}b", {{"Top", "7"}, {"Layout", "tlBottom"}});
  ASSERT_EQ(label.LinkLabels().size(), 1u);
  // tlBottom in a 100-high label drops the line by 84, so the link runs from y 7 + 84 = 91 to 107,
  // just right of the 10-wide a.
  EXPECT_EQ(label.LinkLabels()[0].label->Bounds(), (core::Rect{10, 91, 20, 107}));
}

}  // namespace
}  // namespace sw::ui
