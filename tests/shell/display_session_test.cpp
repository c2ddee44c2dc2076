// The display behind the game window: the colour depth it falls back to, what of a frame reaches
// a window, and a restart in another mode.
#include "shell/display_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_window_harness.h"

namespace sw::shell {
namespace {

using testing::Harness;

// Refusing 32 bits makes start-up try 32 and then 16, and the frame then takes the 16-bit 5-6-5
// format.
TEST(DisplaySession, DisplayFallsBackToSixteenBits) {
  Harness h;
  h.display.refuse_32 = true;
  h.Start();
  EXPECT_EQ(h.display.attempts, (std::vector<int>{32, 16}));
  EXPECT_TRUE(h.game->Display().HasBeenOpened());
  EXPECT_EQ(h.game->Display().Frame().format, platform::PixelFormat::kRgb565);
  const auto texts = h.LogTexts();
  // The standard text of the failure, then the platform's own words.
  const auto refused =
      std::find(texts.begin(), texts.end(), "DirectDraw does not support the requested mode.");
  ASSERT_NE(refused, texts.end());
  // The line after the standard text carries the display's own detail, indented three spaces.
  EXPECT_EQ(*(refused + 1), "   refused 32");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Surface mode: B5G6R5"), texts.end());
}

TEST(DisplaySession, AWindowPresentsOnlyTheVisiblePartsOfTheDirtyRectangles) {
  Harness h;
  GameWindow& game = h.Start();
  // The window sits at (40, 30) and only its left half can be seen.
  h.display.clip = {40, 30, {{40, 30, 440, 630}}};
  h.display.clip_changed = true;
  // Start-up has already presented, so clearing keeps only this pass's output.
  h.display.presented.clear();
  game.State().dirty_rects.push_back({0, 0, 800, 600});
  h.Pass();
  ASSERT_FALSE(h.display.presented.empty());
  for (const core::Rect& rect : h.display.presented[0]) EXPECT_LE(rect.right, 400);
  EXPECT_EQ(h.display.presented[0].front(), (core::Rect{0, 0, 400, 600}));
}

TEST(DisplaySession, FullScreenPresentsTheDirtyRectanglesUncut) {
  Harness h;
  CommandLine line;
  line.full_screen = true;
  GameWindow& game = h.Start(line);
  h.display.clip = {40, 30, {{40, 30, 440, 630}}};
  h.display.clip_changed = true;
  h.display.presented.clear();
  // Assigned rather than appended, so this is the only dirty rectangle; in full screen it is sent
  // uncut despite the clip set above.
  game.State().dirty_rects = {{0, 0, 800, 600}};
  game.Display().Present();
  ASSERT_EQ(h.display.presented.size(), 1u);
  EXPECT_EQ(h.display.presented[0], (std::vector<core::Rect>{{0, 0, 800, 600}}));
}

TEST(DisplaySession, PaintingSendsTheWholeFrameAndRedrawsIt) {
  Harness h;
  GameWindow& game = h.Start();
  h.display.presented.clear();
  media::RedrawGrid& grid = game.Display().Grid();
  std::vector<core::Rect> settled;
  // Two rounds settle the marks start-up left, so cells seen changed afterwards come from
  // painting.
  grid.MakeRedrawRects(settled);
  grid.MakeRedrawRects(settled);
  // Painting sends the whole frame at once and marks cells changed so that the next pass redraws
  // them.
  game.FormPaint();
  ASSERT_EQ(h.display.presented.size(), 1u);
  EXPECT_EQ(h.display.presented[0], (std::vector<core::Rect>{{0, 0, 800, 600}}));
  EXPECT_EQ(grid.Cell(1, 1), media::RedrawGrid::kChanged);
  EXPECT_EQ(grid.Cell(40, 30), media::RedrawGrid::kChanged);
}

TEST(DisplaySession, ADisplayRestartRebuildsThePicturesInTheNewFormat) {
  Harness h;
  GameWindow& game = h.Start();
  h.display.refuse_32 = true;  // the new mode cannot have 32 bits
  ASSERT_TRUE(game.Display().Restart("Cursor.png"));
  // One 32 from start-up, then the restart's refused 32 and its accepted 16.
  EXPECT_EQ(h.display.attempts, (std::vector<int>{32, 32, 16}));
  EXPECT_EQ(game.Display().Surfaces()->PixelFormatName(), "B5G6R5");
  const media::Surface* cursor = game.Display().Surfaces()->FindSurface("Cursor.png");
  ASSERT_NE(cursor, nullptr);
  ASSERT_TRUE(cursor->HasPixels());
  EXPECT_EQ(cursor->pitch, 16);  // 8 pixels of 2 bytes
  h.Pass();
  // The first pass after a restart presents the whole frame.
  EXPECT_EQ(h.display.presented.back().front(), (core::Rect{0, 0, 800, 600}));

  // With both depths refused, the restart fails, closes the window, marks the display lost and
  // sets exit code 1.
  h.display.refuse_16 = true;
  EXPECT_FALSE(game.Display().Restart(""));
  EXPECT_TRUE(h.host.closed);
  EXPECT_TRUE(game.Display().Lost());
  EXPECT_EQ(game.ExitCode(), 1);
  EXPECT_EQ(h.LogTexts().back(), "Error in init DirectX mode FullScreen=0");
}

}  // namespace
}  // namespace sw::shell
