/*
 * Tests the Slider control through the interface engine and its fake host and owner. SliderFixture
 * loads one horizontal slider from generated interface text; the tests then drive it by property
 * writes, setters, mouse events and Draw. They check Position, the host's log of drawings and
 * sounds, and how often OnChange reached the owner. A linked grid lends its row count as the
 * range.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/grid.h"
#include "engine/ui/slider.h"
#include "ui/control_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// A 200 by 20 slider at (100, 50) from 0 to 10. Buttons and bar are 20 pixels each, so the bar
// travels 140 pixels: it starts at 120 + 14 per step.
struct SliderFixture : ControlFixture {
  // Every picture is first registered as 20 by 20, then the track is made 200 by 20. The buttons
  // and bar take their sizes from these entries. The caller's `more` properties are written after
  // the defaults.
  Slider& Make(Props more = {}) {
    for (const char* picture :
         {"Track.png", "Bar.png", "Over.png", "Up.png", "UpOver.png", "UpDown.png", "Down.png"}) {
      host.pictures[picture] = {20, 20};
    }
    host.pictures["Track.png"] = {200, 20};
    Props props{{"Left", "100"},
                {"Top", "50"},
                {"Width", "200"},
                {"Height", "20"},
                {"Visible", "True"},
                {"Picture", "Track.png"},
                {"BarPicture", "Bar.png"},
                {"MouseOverBarPicture", "Over.png"},
                {"UpPicture", "Up.png"},
                {"UpMouseOverPicture", "UpOver.png"},
                {"UpMouseDownPicture", "UpDown.png"},
                {"DownPicture", "Down.png"},
                {"Max", "10"},
                {"Step", "1"},
                {"BigStep", "3"},
                {"OnChange", "ExecMethod Method=\"Changed\";"}};
    props.insert(props.end(), more.begin(), more.end());
    Load({Child("W_S", "W", props, "TKepSlider")});
    return Find<Slider>("W_S");
  }
  // A grid "G" of one column and `rows` rows.
  Grid& AddGrid(int32_t rows) {
    // Parents are resolved before any property is set. The grid gets one column of width 10 and
    // one cell per row. The cast relies on class TKepGrid making a Grid.
    engine.CreateObject("G", "W", "TKepGrid");
    engine.ResolveParents();
    engine.SetObjectProperty("G", "AddColumns", "Width=\"10\";");
    std::string cells;
    for (int32_t i = 0; i < rows; ++i) cells += "Text=\"x\";";
    engine.SetObjectProperty("G", "AddCells", cells);
    return static_cast<Grid&>(*engine.FindObject("G"));
  }
  // How often OnChange ran since the last look.
  size_t Changes() {
    // OnChange is a script whose ExecMethod shows up in the owner log only once ExecuteScripts has
    // run. Clearing the log makes each call count only the runs since the previous one.
    engine.ExecuteScripts();
    const size_t runs = owner.log.size();
    owner.log.clear();
    return runs;
  }
};

TEST(Slider, PositionStaysInRangeAndEachChangeRunsOnChangeOnce) {
  SliderFixture f;
  Slider& slider = f.Make({{"Position", "4"}});
  // The position the file gives is no change.
  EXPECT_EQ(f.Changes(), 0u);
  const struct {
    int32_t set;
    int32_t kept;
    size_t runs;
  } steps[] = {{15, 10, 1}, {15, 10, 0}, {10, 10, 0}, {-3, 0, 1}, {7, 7, 1}};
  for (const auto& step : steps) {
    f.engine.SetObjectProperty("W_S", "Position", std::to_string(step.set));
    EXPECT_EQ(slider.Position(), step.kept) << step.set;
    EXPECT_EQ(f.Changes(), step.runs) << step.set;
  }
  // A range that shrinks takes the position with it.
  slider.SetMax(5);
  EXPECT_EQ(slider.Position(), 5);
  EXPECT_EQ(f.Changes(), 1u);
}

TEST(Slider, ALinkedGridLendsItsRowsAndFollowsThePosition) {
  SliderFixture f;
  Slider& slider = f.Make({{"Min", "2"}});
  Grid& grid = f.AddGrid(31);
  // 31 rows give a Max of 30, one less than the row count, while Min stays 2. SetPosition(12) is
  // then passed on to the grid.
  slider.SetLinkedObjectName("G");
  EXPECT_EQ(slider.Max(), 30);
  slider.SetPosition(12);
  EXPECT_EQ(grid.Position(), 12);
  // A grid without rows leaves the range empty, not upside down.
  f.engine.SetObjectProperty("G", "Cells", "");
  EXPECT_EQ(slider.Max(), 2);
  EXPECT_EQ(slider.Position(), 2);
  // The bar of an empty range rests at the start and a drag keeps it there.
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 125, 60);
  f.engine.MouseMove(kLeftButtonHeld, 250, 60);
  f.host.log.clear();
  slider.Draw();
  ASSERT_GE(f.host.log.size(), 2u);
  EXPECT_EQ(f.host.log[1], "draw Bar.png 120,50 255");
  EXPECT_EQ(slider.Position(), 2);
}

TEST(Slider, AMissingOrForeignLinkLeavesTheRangeAlone) {
  // "Nobody" names no object, and "W" is the window, not a grid. Neither link changes the default
  // Max of 10.
  for (const char* linked : {"Nobody", "W"}) {
    SliderFixture f;
    Slider& slider = f.Make({{"LinkedObjectName", linked}});
    EXPECT_EQ(slider.Max(), 10);
    slider.SetPosition(3);
    EXPECT_EQ(slider.Position(), 3) << linked;
  }
}

// At position 5 the bar spans 190 to 210. Each button moves the position by Step (1) and plays the
// sound. A click on the track moves it by BigStep (3) towards the click, without sound. A click on
// the bar changes nothing.
TEST(Slider, ButtonsStepTheTrackBesideTheBarStepsBig) {
  const struct {
    int x;
    int32_t position;
    bool sound;
  } cases[] = {
      {105, 4, true},   // up button
      {295, 6, true},   // down button
      {150, 2, false},  // track before the bar at 190
      {250, 8, false},  // track after it
      {195, 5, false},  // the bar itself
  };
  for (const auto& c : cases) {
    SliderFixture f;
    Slider& slider = f.Make({{"Position", "5"}, {"ButtonsSound", "tick.ogg"}});
    f.Click(c.x, 60);
    EXPECT_EQ(slider.Position(), c.position) << c.x;
    EXPECT_EQ(f.host.log == std::vector<std::string>{"sound tick.ogg"}, c.sound) << c.x;
  }
}

TEST(Slider, TheBarFollowsThePointerWhileTheLeftButtonHoldsIt) {
  SliderFixture f;
  Slider& slider = f.Make({{"Position", "5"}});
  // The press is 5 pixels into the bar at 190, so a pointer at 223 puts the bar at 218: (218 -
  // 120) / 14 = 7. A pointer at 236 gives 231, and 111 / 14 = 7.93 rounds to 8. The y of 90 lies
  // outside the slider and is ignored.
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 195, 60);  // 5 pixels into the bar
  f.engine.MouseMove(kLeftButtonHeld, 223, 90);
  EXPECT_EQ(slider.Position(), 7);
  f.engine.MouseMove(kLeftButtonHeld, 236, 60);  // 7.9 steps: the nearest
  EXPECT_EQ(slider.Position(), 8);
  f.engine.MouseMove(kLeftButtonHeld, 900, 60);
  EXPECT_EQ(slider.Position(), 10);
  f.engine.MouseMove(kLeftButtonHeld, 0, 60);
  EXPECT_EQ(slider.Position(), 0);
  // After the release, a move that still claims the held button does not drag.
  f.engine.MouseUp(kLeftButton, 0, 0, 60);
  f.engine.MouseMove(kLeftButtonHeld, 195, 60);
  EXPECT_EQ(slider.Position(), 0);
}

// Draw order is track, bar, up button, down button. In the horizontal case, position 5 puts the
// bar at 120 + 5 * 14 = 190, and BarShiftTop adds 2 to its y. In the vertical case the bar travels
// in y: 50 + 20 + 10 * 14 = 210, and BarShiftLeft adds 1 to its x. Its down button sits at 50 +
// 200 - 20 = 230.
TEST(Slider, DrawsTrackBarAndButtonsByOrientation) {
  const struct {
    Props props;
    std::vector<std::string> log;
  } cases[] = {
      {{{"Position", "5"}, {"BarShiftTop", "2"}},
       {"draw Track.png 100,50 255", "draw Bar.png 190,52 255", "draw Up.png 100,50 255",
        "draw Down.png 280,50 255"}},
      {{{"Width", "20"},
        {"Height", "200"},
        {"Orientation", "trVertical"},
        {"Position", "10"},
        {"BarShiftLeft", "1"}},
       {"draw Track.png 100,50 255", "draw Bar.png 101,210 255", "draw Up.png 100,50 255",
        "draw Down.png 100,230 255"}},
  };
  for (const auto& c : cases) {
    SliderFixture f;
    Slider& slider = f.Make(c.props);
    slider.Draw();
    EXPECT_EQ(f.host.log, c.log);
  }
}

// The pointer is first over the bar at 120..140, then over the up button. After the second move
// the bar is back to Bar.png and only the up button shows UpOver.png.
TEST(Slider, ThePointerOverTheBarOrAButtonChangesItsPicture) {
  SliderFixture f;
  Slider& slider = f.Make({{"Position", "0"}});
  f.engine.MouseMove(0, 125, 60);
  slider.Draw();
  f.engine.MouseMove(0, 105, 60);
  f.host.log.clear();
  slider.Draw();
  EXPECT_THAT(f.host.log, ElementsAre("draw Track.png 100,50 255", "draw Bar.png 120,50 255",
                                      "draw UpOver.png 100,50 255", "draw Down.png 280,50 255"));
}

// The pictures are listed track, bar, bar hover, then the up button's three states and the down
// picture. Orientation reads back as "trHorizontal" when the file sets none.
TEST(Slider, NamesTheBarsAndButtonsPicturesAndPublishesThem) {
  SliderFixture f;
  Slider& slider = f.Make();
  std::vector<std::string> names;
  slider.AppendPictureList(names);
  EXPECT_THAT(names, ElementsAre("Track.png", "Bar.png", "Over.png", "Up.png", "UpOver.png",
                                 "UpDown.png", "Down.png"));
  EXPECT_EQ(f.Get("W_S", "UpMouseDownPicture"), "UpDown.png");
  EXPECT_EQ(f.Get("W_S", "Orientation"), "trHorizontal");
}

}  // namespace
}  // namespace sw::ui
