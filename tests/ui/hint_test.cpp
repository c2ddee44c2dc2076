/*
 * Checks the hint control through a fixture that places it at 100,50 with a Width of 300, and
 * changes it through the engine under the name "W_R". Its width follows the caption's glyphs,
 * which are 10 by 16 in these expectations, and it wraps at the maximum width, while a picture
 * fixes its size instead. The tests also cover the box filled behind the text, the timed hide
 * after ShowTime, and the dirty marks left by moves and picture changes.
 */
#include "engine/ui/hint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/rich_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

struct HintFixture : RichFixture {
  // Extra props are added after the three defaults, so a caller can supply keys such as Picture or
  // ShowTime.
  Hint& MakeHint(const std::string& caption, Props more = {}) {
    Props props{{"Left", "100"}, {"Top", "50"}, {"Width", "300"}};
    props.insert(props.end(), more.begin(), more.end());
    return Make<Hint>(caption, props, "TKepHint");
  }
};

TEST(Hint, TakesTheWidthOfItsCaptionUpToTheWidestItWasMade) {
  HintFixture f;
  Hint& hint = f.MakeHint("abcd");
  // Four glyphs of 10 pixels give 40, one line is 16 high, and MaxWidth keeps the Width prop of
  // 300.
  EXPECT_EQ(hint.Width(), 40);
  EXPECT_EQ(hint.Height(), 16);
  EXPECT_EQ(hint.MaxWidth(), 300);
  // The rows run in order on the same hint, so each expectation depends on the captions set before
  // it.
  const std::tuple<std::string, int32_t, int32_t> captions[] = {
      {std::string(50, 'a'), 300, 32},  // 500 pixels wrap in 300
      {std::string(30, 'a'), 300, 16},
      {"ab", 20, 16},  // grows back from the widest, not from the last width
      {"{$FF}ab{BR 4}c", 30, 36},
  };
  for (const auto& [caption, width, height] : captions) {
    f.engine.SetObjectProperty("W_R", "Caption", caption);
    EXPECT_EQ(hint.Width(), width) << caption;
    EXPECT_EQ(hint.Height(), height) << caption;
  }
  // With TextShiftTop 4, a one-line caption is 16 + 4 = 20 high.
  f.engine.SetObjectProperty("W_R", "TextShiftTop", "4");
  f.engine.SetObjectProperty("W_R", "Caption", "ab");
  EXPECT_EQ(hint.Height(), 20);
}

TEST(Hint, WithAPictureKeepsItsSize) {
  HintFixture f;
  f.host.pictures["H.png"] = {60, 30};
  Hint& hint = f.MakeHint("abcd", {{"Picture", "H.png"}});
  // The caption no longer sets the size: the width stays 300, and the expected box top 85 equals
  // 50 plus (100 - 30) / 2 for the 30-pixel picture.
  EXPECT_EQ(hint.Width(), 300);
  EXPECT_EQ(hint.Height(), 100);
  EXPECT_EQ(hint.BackgroundRect(), (core::Rect{100, 85, 400, 115}));
}

TEST(Hint, DrawsItsBoxUnderTheTextOnlyWithoutAPicture) {
  HintFixture f;
  f.host.pictures["H.png"] = {60, 30};
  Hint& hint = f.MakeHint("ab", {{"BackGroundColor", "7"}, {"BackGroundAlpha", "128"}});
  // The box reaches 16 pixels left and right and 10 above and below the 20 by 16 text drawn at
  // 100,50.
  EXPECT_EQ(hint.BackgroundRect(), (core::Rect{84, 40, 136, 76}));
  f.host.log.clear();
  hint.Draw();
  EXPECT_THAT(f.host.log,
              ElementsAre("fill 84,40,136,76 7 128",
                          "glyphs KepUnicode.png 100,50:0,0,10,16 110,50:0,0,10,16 colour 0 "
                          "alpha 255"));
  // Once a picture is set, the first drawing step is the picture at the hint's position, with no
  // fill before it.
  f.engine.SetObjectProperty("W_R", "Picture", "H.png");
  f.host.log.clear();
  hint.Draw();
  ASSERT_FALSE(f.host.log.empty());
  EXPECT_EQ(f.host.log.front(), "draw H.png 100,50 255");
}

TEST(Hint, StaysShownForItsShowTimeThenHidesAndMarksItsBox) {
  HintFixture f;
  f.host.now = 1000;
  Hint& hint = f.MakeHint("ab", {{"ShowTime", "500"}});
  f.engine.ShowModal("W");
  // ShownAt records the host clock at the moment the window is shown.
  EXPECT_EQ(hint.ShownAt(), 1000u);
  f.host.now = 1499;
  f.engine.Tick();
  EXPECT_TRUE(hint.Visible());
  hint.ClearDirty();
  // At exactly ShowTime after ShownAt the hint hides, so 1500 already counts as expired.
  f.host.now = 1500;
  f.engine.Tick();
  EXPECT_FALSE(hint.Visible());
  EXPECT_EQ(hint.DirtyRect(), hint.BackgroundRect());
  // Shown again, it counts from then.
  f.host.now = 5000;
  // SetVisible restarts the count at 5000, so 5499 is still within the 500.
  hint.SetVisible(true);
  f.host.now = 5499;
  f.engine.Tick();
  EXPECT_TRUE(hint.Visible());
}

TEST(Hint, MovingMarksTheOldAndTheNewBox) {
  HintFixture f;
  Hint& hint = f.MakeHint("ab");
  hint.ClearDirty();
  f.engine.SetObjectProperty("W_R", "Left", "200");
  // The old box, 84..136, and the new one, 184..236, join into a single rectangle.
  EXPECT_EQ(hint.DirtyRect(), (core::Rect{84, 40, 236, 76}));
  hint.ClearDirty();
  f.engine.SetObjectProperty("W_R", "Top", "0");
  // Top 0 moves the box from 40..76 to -10..26, and the mark spans both.
  EXPECT_EQ(hint.DirtyRect(), (core::Rect{184, -10, 236, 76}));
  // A mark from before the move stays.
  hint.ClearDirty();
  hint.MarkDirtyArea({0, 0, 1, 1});
  f.engine.SetObjectProperty("W_R", "Top", "10");
  // The mark is the union of the earlier {0,0,1,1}, the box before the move (top -10) and the box
  // after it (bottom 36).
  EXPECT_EQ(hint.DirtyRect(), (core::Rect{0, -10, 236, 36}));
}

TEST(Hint, APictureSetMarksThePictureArea) {
  HintFixture f;
  f.host.pictures["H.png"] = {60, 30};
  Hint& hint = f.MakeHint("ab", {{"PictureShiftLeft", "3"}});
  hint.ClearDirty();
  f.engine.SetObjectProperty("W_R", "Picture", "H.png");
  // 103 is Left 100 plus the shift of 3, and the 60 by 30 picture gives the right and bottom
  // edges; the text box is not part of the mark.
  EXPECT_EQ(hint.DirtyRect(), (core::Rect{103, 50, 163, 80}));
}

}  // namespace
}  // namespace sw::ui
