/*
 * Checks ProgressBar, which fills the room left in its width after BarShiftLeft with copies of a
 * step picture placed StepWidth apart. The number of copies follows the position's share of the
 * Min..Max range. BarFixture puts one bar, 8 high, at 10,20 in a window, and each test adds its
 * own properties.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/progress_bar.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

struct BarFixture : EngineFixture {
  explicit BarFixture(Props more) {
    Props props{{"Visible", "True"}, {"Left", "10"}, {"Top", "20"}, {"Height", "8"}};
    props.insert(props.end(), more.begin(), more.end());
    engine.LoadInterface(Li({Window("W", {{"Width", "300"}, {"Height", "200"}}),
                             Child("W_B", "W", props, "TKepProgressBar")}));
  }
  ProgressBar& bar() { return static_cast<ProgressBar&>(*engine.FindObject("W_B")); }
};

TEST(ProgressBar, ShowsThePositionsShareOfTheRoomRoundedToEven) {
  // Steps are (room / StepWidth) times (Position - Min) / (Max - Min), rounded half to even. Over
  // 10-wide steps in 100 pixels, 55 gives 5.5, rounded to 6, and 45 gives 4.5, rounded to 4. Shift
  // 10 leaves 90 pixels, so 50 % gives 4.5, rounded to 4. With Min 100 and Max 0, position 25 is
  // 75 % of the way, 7.5, rounded to 8. An empty range, or a step of zero or less, gives 0. At 95
  // pixels, 9.5 would round to 10, but only 9 whole steps fit.
  const struct {
    const char* width;
    const char* shift;
    const char* step;
    const char* min;
    const char* max;
    const char* position;
    int64_t steps;
  } cases[] = {
      {"100", "0", "10", "0", "100", "55", 6},
      {"100", "0", "10", "0", "100", "45", 4},
      {"100", "10", "10", "0", "100", "50", 4},
      {"100", "0", "10", "100", "0", "25", 8},
      {"100", "0", "10", "0", "0", "50", 0},
      {"100", "0", "0", "0", "100", "50", 0},
      // Positions out of the range stand at its ends.
      {"100", "0", "10", "0", "100", "150", 10},
      {"100", "0", "10", "0", "100", "-20", 0},
      {"100", "0", "10", "-2147483648", "2147483647", "2147483647", 10},
      // Never a step that does not fit, nor fewer than none.
      {"95", "0", "10", "0", "100", "100", 9},
      {"100", "0", "-10", "0", "100", "50", 0},
      {"10", "20", "10", "0", "100", "100", 0},
  };
  for (const auto& c : cases) {
    BarFixture f({{"Width", c.width},
                  {"BarShiftLeft", c.shift},
                  {"StepWidth", c.step},
                  {"Min", c.min},
                  {"Max", c.max},
                  {"Position", c.position}});
    EXPECT_EQ(f.bar().StepCount(), c.steps) << c.width << " " << c.shift << " " << c.step << " "
                                            << c.min << ".." << c.max << " at " << c.position;
  }
}

TEST(ProgressBar, DrawsItsPictureThenTheStepsSideBySide) {
  BarFixture f({{"Width", "100"},
                {"Picture", "frame.png"},
                {"BarPicture", "step.png"},
                {"BarShiftLeft", "5"},
                {"BarShiftTop", "3"},
                {"StepWidth", "10"},
                {"PictureAlpha", "128"},
                {"Position", "30"}});
  // Clearing the log after load leaves only this call's draws.
  f.host.log.clear();
  f.bar().Draw();
  // Steps start at the bar's 10,20 moved by the shifts 5 and 3, each one StepWidth 10 further
  // right, and all are drawn with PictureAlpha.
  EXPECT_THAT(f.host.log, ElementsAre("draw frame.png 10,20 128", "draw step.png 15,23 128",
                                      "draw step.png 25,23 128", "draw step.png 35,23 128"));
  std::vector<std::string> names;
  f.bar().AppendPictureList(names);
  EXPECT_THAT(names, ElementsAre("frame.png", "step.png"));
}

TEST(ProgressBar, MovingThePositionMarksTheBarForRedraw) {
  BarFixture f({{"Width", "100"}, {"StepWidth", "10"}, {"Position", "30"}});
  // A freshly loaded bar is not dirty; setting Position through the engine marks it dirty.
  EXPECT_FALSE(f.bar().Dirty());
  f.engine.SetObjectProperty("W_B", "Position", "70");
  EXPECT_TRUE(f.bar().Dirty());
  EXPECT_EQ(f.Get("W_B", "Position"), "70");
  EXPECT_EQ(f.bar().StepCount(), 7);
}

}  // namespace
}  // namespace sw::ui
