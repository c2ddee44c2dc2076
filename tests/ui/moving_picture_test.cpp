/*
 * Checks the animation text format, where each phase reads "picture:frames:duration:pause;", and
 * the MovingPicture control that plays it. The tests call ParseAnimation to turn the text into
 * phases, then SetPhaseEnds to give each phase the clock time at which it ends, then FrameAt to
 * map a clock time to a phase and a frame within it. MovingFixture shows one MovingPicture in a
 * window whose host knows two strips. The draw log therefore shows which slice of which strip the
 * clock selected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/animation.h"
#include "engine/ui/moving_picture.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// Phase a lasts 4 frames of 100 plus no pause, so it ends at 400. Phase b adds 2 frames of 50 and
// a pause of 200, so it ends at 700, which is also the length of one cycle.
constexpr const char* kTwoPhases = "a.png:4:100:0;b.png:2:50:200;";

struct MovingFixture : EngineFixture {
  explicit MovingFixture(Props more) {
    // Each strip holds all frames of a phase side by side. a.png's 400 pixels split into 4 frames
    // 100 wide, and b.png's 100 pixels split into 2 frames 50 wide.
    host.pictures["a.png"] = {400, 50};
    host.pictures["b.png"] = {100, 20};
    Props props{{"Visible", "True"}};
    props.insert(props.end(), more.begin(), more.end());
    engine.LoadInterface(
        Li({Window("W", {{"Width", "300"}, {"Height", "200"}, {"Left", "10"}, {"Top", "20"}}),
            Child("W_M", "W", props, "TKepMoving")}));
    engine.ShowModal("W");
    // The first frame of a shown window also lays its bump maps.
    engine.Draw();
  }
  MovingPicture& moving() { return static_cast<MovingPicture&>(*engine.FindObject("W_M")); }
  std::vector<std::string> DrawAt(uint32_t time) {
    host.now = time;
    engine.Tick();
    // The log is cleared after Tick, so only what Draw emits is returned.
    host.log.clear();
    engine.Draw();
    return host.log;
  }
};

TEST(Animation, EachPhaseEndsWhereTheOnesBeforeItAddUp) {
  std::vector<AnimationPhase> phases = ParseAnimation(kTwoPhases);
  SetPhaseEnds(phases);
  ASSERT_EQ(phases.size(), 2u);
  EXPECT_EQ(phases[0].name, "a.png");
  EXPECT_EQ(phases[0].end, 400);
  EXPECT_EQ(phases[1].frames, 2);
  EXPECT_EQ(phases[1].duration, 50);
  EXPECT_EQ(phases[1].pause, 200);
  EXPECT_EQ(phases[1].end, 700);
}

TEST(Animation, AFieldWithoutItsSeparatorDoesNotCount) {
  // The last field "7" has no closing colon, so the pause stays 0, yet the phase itself is still
  // kept.
  const std::vector<AnimationPhase> cut = ParseAnimation("a:4:100:7");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].frames, 4);
  EXPECT_EQ(cut[0].duration, 100);
  EXPECT_EQ(cut[0].pause, 0);
  const std::vector<AnimationPhase> colon = ParseAnimation("a:4:100:7:");
  ASSERT_EQ(colon.size(), 1u);
  EXPECT_EQ(colon[0].pause, 7);
}

TEST(Animation, TheClockPicksThePhaseAndTheFrame) {
  std::vector<AnimationPhase> phases = ParseAnimation(kTwoPhases);
  SetPhaseEnds(phases);
  const struct {
    uint32_t time;
    size_t phase;
    int32_t frame;
  } cases[] = {
      {0, 0, 0},
      {99, 0, 0},
      {100, 0, 1},
      {399, 0, 3},
      {400, 0, 0},
      // Frames count from the clock, not from the phase's start.
      {450, 1, 1},
      {699, 1, 1},
      {700, 0, 0},
      {1150, 1, 1},
  };
  for (const auto& c : cases) {
    // Times past the cycle wrap: 1150 less 700 is 450, which falls inside phase 1 (400 to 700).
    const std::optional<AnimationFrame> shown = FrameAt(phases, c.time);
    ASSERT_TRUE(shown) << c.time;
    EXPECT_EQ(shown->phase, c.phase) << c.time;
    EXPECT_EQ(shown->frame, c.frame) << c.time;
  }
}

TEST(Animation, PhasesWithoutFramesOrWithNegativeNumbersHoldStill) {
  const struct {
    const char* text;
    uint32_t time;
    std::optional<size_t> phase;
  } cases[] = {
      {"", 5, std::nullopt},
      {"a:0:100:0;", 5, std::nullopt},
      {"a:-3:-5:-2;", 5, std::nullopt},
      {"a:0:100:50;", 20, 0},
      {"a:4:0:10;", 7, 0},
      {"a:0:0:10;b:2:10:0;", 15, 1},
  };
  for (const auto& c : cases) {
    // Negative counts must come out clamped to zero. A phase without frames still holds the clock
    // through its pause: "a:0:100:50;" does so until 50, while one ending at 0 leaves nothing to
    // show.
    std::vector<AnimationPhase> phases = ParseAnimation(c.text);
    SetPhaseEnds(phases);
    for (const AnimationPhase& phase : phases) {
      EXPECT_GE(phase.frames, 0) << c.text;
      EXPECT_GE(phase.end, 0) << c.text;
    }
    const std::optional<AnimationFrame> shown = FrameAt(phases, c.time);
    ASSERT_EQ(shown.has_value(), c.phase.has_value()) << c.text;
    if (!shown) continue;
    EXPECT_EQ(shown->phase, *c.phase) << c.text;
    EXPECT_GE(shown->frame, 0) << c.text;
    // A frameless phase still reports frame 0, hence the bound of at least 1.
    EXPECT_LT(shown->frame, std::max(phases[shown->phase].frames, 1)) << c.text;
  }
}

TEST(MovingPicture, SizesToTheFirstFrameAndDrawsTheFrameTheClockReached) {
  // asPicture sizes the control to one frame of the first phase, 100 by 50. It draws at 15,20,
  // which is the window's 10 plus Left 5, and the window's Top 20.
  MovingFixture f({{"AutoSize", "asPicture"}, {"Left", "5"}, {"Picture", kTwoPhases}});
  EXPECT_EQ(f.moving().Width(), 100);
  EXPECT_EQ(f.moving().Height(), 50);
  // At 150 phase a shows frame 1, the slice from x 100 to 200.
  EXPECT_THAT(f.DrawAt(150), ElementsAre("draw a.png 15,20 255 from 100,0,200,50", "post W"));
  EXPECT_THAT(f.DrawAt(450), ElementsAre("draw b.png 15,20 255 from 50,0,100,20", "post W"));
  EXPECT_EQ(f.moving().CurrentPhase(), 1u);
  EXPECT_EQ(f.moving().CurrentFrame(), 1);
  std::vector<std::string> names;
  f.moving().AppendPictureList(names);
  EXPECT_THAT(names, ElementsAre("a.png", "b.png"));
  // A trailing line break adds no phase, so the picture list is unchanged.
  f.moving().SetPicture(std::string(kTwoPhases) + "\r\n");
  names.clear();
  f.moving().AppendPictureList(names);
  EXPECT_THAT(names, ElementsAre("a.png", "b.png"));
}

TEST(MovingPicture, PlacesTheFrameByItsOwnSizeNotTheStrips) {
  MovingFixture f({{"Width", "200"},
                   {"Height", "100"},
                   {"PictureHAlign", "phaCenter"},
                   {"PictureVAlign", "pvaBottom"},
                   {"PictureShiftLeft", "1"},
                   {"Picture", kTwoPhases}});
  // Centred: (200 - 100) / 2 = 50, plus the shift of 1, gives 51. Bottom: 100 - 50 = 50, using the
  // 50-high frame and not the 400-wide strip.
  EXPECT_EQ(f.moving().PictureX(), 51);
  EXPECT_EQ(f.moving().PictureY(), 50);
  EXPECT_THAT(f.DrawAt(0), ElementsAre("draw a.png 61,70 255 from 0,0,100,50", "post W"));
}

TEST(MovingPicture, APhaseWithoutFramesOrAStripDrawsNothingAndDoesNotStop) {
  MovingFixture f(Props{{"Picture", "a.png:0:100:50;"}});
  // A phase with no frames draws nothing. An unknown strip or empty text likewise leaves only the
  // window's post.
  EXPECT_THAT(f.DrawAt(20), ElementsAre("post W"));
  f.moving().SetPicture("unknown.png:3:10:0;");
  EXPECT_THAT(f.DrawAt(25), ElementsAre("post W"));
  f.moving().SetPicture("");
  EXPECT_THAT(f.DrawAt(25), ElementsAre("post W"));
}

TEST(MovingPicture, RefreshReadsItsTextAgainWithTheStripsTheHostNowKnows) {
  MovingFixture f({{"AutoSize", "asPicture"}, {"Picture", "late.png:2:10:0;"}});
  // Until the host knows late.png there is no size to take. After Refresh, the 60-wide strip over
  // 2 frames gives 30, and the text stays as it was set.
  EXPECT_EQ(f.moving().Width(), 0);
  f.host.pictures["late.png"] = {60, 30};
  f.moving().Refresh();
  EXPECT_EQ(f.moving().Width(), 30);
  EXPECT_EQ(f.moving().Picture(), "late.png:2:10:0;");
}

}  // namespace
}  // namespace sw::ui
