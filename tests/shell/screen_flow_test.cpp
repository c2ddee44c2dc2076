// The game-state machine: the states the start and the end of a level lead to, and what the
// frame of each state is made of.
#include "shell/screen_flow.h"

#include <gtest/gtest.h>

#include "game_window_harness.h"
#include "ui/ui_fixture.h"

namespace sw::shell {
namespace {

using testing::Harness;
using testing::PieceOnScreen;
using testing::PlayLevel7;

TEST(ScreenFlow, TheStartAndTheEndOfALevelMoveTheState) {
  struct Case {
    int from;
    gameplay::LevelScreen screen;
    int to;
  };
  using gameplay::LevelScreen;
  const Case cases[] = {
      {gsGamePlay, LevelScreen::LoseRunOut, gsLose},
      {gsLose, LevelScreen::GameOver, gsGamePaused},
      // The windows and the map after a won level are still to come: the field waits.
      {gsGamePlay, LevelScreen::BetweenLevels, gsGamePaused},
      {gsGamePlay, LevelScreen::GameComplete, gsGamePaused},
      {gsGamePlay, LevelScreen::HelpElementWindow, gsGamePaused},
  };
  for (const Case& c : cases) {
    GameStateRecord state;
    media::RedrawGrid grid;
    testing::RecordingTrace trace;
    ui::testing::EngineFixture windows;
    ScreenFlow flow(state, grid, windows.engine, trace);
    state.game_state = c.from;
    flow.OnLevelScreen(c.screen);
    EXPECT_EQ(state.game_state, c.to) << "from " << c.from << " on " << static_cast<int>(c.screen);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"state " + std::string(GameStateName(c.to))}));
  }

  GameStateRecord state;
  media::RedrawGrid grid;
  testing::RecordingTrace trace;
  ui::testing::EngineFixture windows;
  windows.engine.LoadInterface(
      ui::testing::Li({ui::testing::Window("WTitle"), ui::testing::Window("WGame")}));
  ScreenFlow flow(state, grid, windows.engine, trace);
  flow.ShowTitle();
  EXPECT_EQ(windows.Stack(), std::vector<std::string>{"WTitle"});
  EXPECT_EQ(state.game_state, gsTitle);
  flow.LevelStarted();
  EXPECT_EQ(state.game_state, gsGamePlay);
  EXPECT_EQ(windows.Stack(), std::vector<std::string>{"WGame"});
  flow.LevelStarted();  // a level started again in play is no change of state
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"state gsTitle", "state gsGamePlay"}));
}

TEST(ScreenFlow, EveryStateIsNamedAsTheCodeSpellsIt) {
  const std::pair<int, std::string_view> cases[] = {
      {gsGamePlay, "gsGamePlay"},
      {gsIntro, "gsIntro"},
      {gsGamePaused, "gsGamePaused"},
      {gsTitle, "gsTitle"},
      {gsGameComplete, "gsGameComplete"},
      {gsBetweenLevels, "gsBetweenLevels"},
      {gsLose, "gsLose"},
      {gsShowBelts, "gsShowBelts"},
      {0, ""},
      {2, ""},
  };
  for (const auto& [value, name] : cases) EXPECT_EQ(GameStateName(value), name) << value;
}

const int kEveryState[] = {gsGamePlay, gsLose,      gsGamePaused,    gsIntro,
                           gsTitle,    gsShowBelts, gsBetweenLevels, gsGameComplete};

// A square put on "Background" at (400, 400), behind the back of the frame.
void PaintOnBackground(GameWindow& game) {
  media::SurfaceEngine& surfaces = *game.Display().Surfaces();
  surfaces.SetAlphaChannel(media::kBackground, 255);
  surfaces.FillRectAlpha(media::kBackground, {400, 400, 420, 420}, 0xFF0000, 255);
}

TEST(ScreenFlow, EveryStateRestoresTheBackgroundByTheGridOrShowsItWhole) {
  for (const int game_state : kEveryState) {
    Harness h;
    GameWindow& game = h.Start();
    for (int i = 0; i < 3; ++i) h.Pass();  // the start's redraw has settled
    game.State().game_state = game_state;
    PaintOnBackground(game);
    h.display.presented.clear();
    h.Pass();
    // The level's show sequence draws the whole of "Background" and presents all of it.
    const bool whole = game_state == gsShowBelts;
    EXPECT_EQ(h.FramePixel(410, 410) != 0u, whole) << "state " << game_state;
    int presented_area = 0;
    for (const core::Rect& rect : h.display.presented[0]) {
      presented_area += rect.Width() * rect.Height();
    }
    EXPECT_EQ(presented_area == kScreenWidth * kScreenHeight, whole) << "state " << game_state;
    // Once the grid marks it, every state brings it to the frame.
    game.Display().Grid().FillRedrawRect({400, 400, 419, 419});
    h.Pass();
    EXPECT_NE(h.FramePixel(410, 410), 0u) << "state " << game_state;
  }
}

TEST(ScreenFlow, OnlyPlayAndALostLevelDrawTheBelts) {
  struct Case {
    int state;
    bool belts;
  };
  const Case cases[] = {{gsGamePlay, true},      {gsGamePaused, false}, {gsIntro, false},
                        {gsTitle, false},        {gsShowBelts, false},  {gsBetweenLevels, false},
                        {gsGameComplete, false}, {gsLose, true}};
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  for (int i = 0; i < 120; ++i) h.Pass();
  for (const Case& c : cases) {
    game.State().game_state = c.state;
    // The whole frame is restored from "Background" first.
    game.Display().Grid().MarkWholeScreen(media::RedrawGrid::kChanged);
    h.Pass();
    const auto piece = PieceOnScreen(game);
    ASSERT_TRUE(piece.has_value());
    const auto [x, y] = piece->second;
    EXPECT_EQ((h.FramePixel(x, y) & 0xF0F0F0) == 0xF0F0F0u, c.belts) << "state " << c.state;
    EXPECT_EQ(game.State().game_state, c.state);
  }
}

TEST(ScreenFlow, CursorIsDrawnAtTheMouseAndLeavesNoTrail) {
  Harness h;
  GameWindow& game = h.Start();
  game.FormMouseMove(0, 100, 100);
  h.Pass();
  EXPECT_EQ(h.FramePixel(97, 97), 0xFFFFFFu);
  EXPECT_EQ(h.FramePixel(104, 104), 0xFFFFFFu);
  EXPECT_EQ(h.FramePixel(105, 105), 0u);
  game.FormMouseMove(0, 300, 200);
  h.Pass();
  EXPECT_EQ(h.FramePixel(297, 197), 0xFFFFFFu);
  EXPECT_EQ(h.FramePixel(97, 97), 0u) << "the old cursor was not wiped";
}

TEST(ScreenFlow, EveryFrameIsCounted) {
  for (const int game_state : kEveryState) {
    Harness h;
    GameWindow& game = h.Start();
    game.State().game_state = game_state;
    const uint32_t before = game.State().frame_count;
    for (int i = 0; i < 5; ++i) h.Pass();
    EXPECT_EQ(game.State().frame_count, before + 5) << "state " << game_state;
  }
}

}  // namespace
}  // namespace sw::shell
