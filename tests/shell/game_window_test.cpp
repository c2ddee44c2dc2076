// The game window's loop and its handling of the window system, against fakes.
#include "shell/game_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_window_harness.h"
#include "shell/game_exception.h"

namespace sw::shell {
namespace {

using testing::Harness;
namespace fs = std::filesystem;

TEST(GameWindow, IdleHandlerIsInstalledOnlyByTheResumeMessageWhileActive) {
  Harness h;
  h.Create();
  h.game->FormActivate();
  EXPECT_FALSE(h.host.idle_installed);  // the loop waits for the activation

  h.host.active = true;
  bool handled = false;
  h.game->AppMessage({platform::AppMessageKind::kActivationChanged, true, 0}, handled);
  h.game->AppActivate();
  EXPECT_EQ(h.host.posted, (std::vector<uint32_t>{1224, 1224}));
  EXPECT_FALSE(h.host.idle_installed);
  EXPECT_FALSE(h.host.cursor_shown);

  // A resume message that arrives after the application went inactive again does nothing.
  h.host.active = false;
  h.DeliverPosted();
  EXPECT_FALSE(h.host.idle_installed);
  h.host.active = true;
  h.game->AppMessage({platform::AppMessageKind::kPrivateMessage, false, 1224}, handled);
  EXPECT_TRUE(h.host.idle_installed);

  h.Deactivate();
  EXPECT_FALSE(h.host.idle_installed);
  EXPECT_TRUE(h.host.cursor_shown);

  // An error report stops the loop while its dialog is open and starts it again afterwards.
  h.game->AppException(std::runtime_error("oops"));
  EXPECT_EQ(h.host.dialogs, (std::vector<std::string>{"oops"}));
  EXPECT_FALSE(h.host.idle_during_dialog);
  EXPECT_TRUE(h.host.idle_installed);

  h.game->FormDestroy();
  EXPECT_FALSE(h.host.idle_installed);
}

TEST(GameWindow, ActivationHandlersWaitForTheDisplay) {
  Harness h;
  h.Create();
  // Activation reported before the game ran installs nothing.
  h.Activate();
  EXPECT_TRUE(h.host.posted.empty());
  EXPECT_FALSE(h.host.idle_installed);
}

TEST(GameWindow, NoDisplayEndsTheGame) {
  Harness h;
  h.display.refuse_32 = h.display.refuse_16 = true;
  h.Start();
  EXPECT_TRUE(h.host.closed);
  EXPECT_EQ(h.game->ExitCode(), 1);
  EXPECT_FALSE(h.host.idle_installed);
  const auto texts = h.LogTexts();
  EXPECT_EQ(texts.back(), "Error in init DirectX mode FullScreen=0");
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Init Direct Draw Ok..."), texts.end());
}

TEST(GameWindow, ANormalRunEndsWithExitCodeZero) {
  Harness h;
  h.Start();
  for (int i = 0; i < 3; ++i) h.Pass();
  h.game->FormDestroy();
  EXPECT_EQ(h.game->ExitCode(), 0);
}

TEST(GameWindow, AStartThatFailsStopsTheGameOnTheNextPass) {
  Harness h;
  // The level asked for is not in the archive.
  CommandLine line;
  line.play_level = 9;
  h.Create(line);
  EXPECT_THROW(h.game->FormActivate(), GameException);
  EXPECT_TRUE(h.game->State().stop_requested);
  EXPECT_EQ(h.game->ExitCode(), 1);
  // The fixed text, then what failed.
  EXPECT_EQ(h.LogTexts().back(),
            "Exception error in TKepGameEngine.RunGame: Can not find Level9.xmlin file folder");
  h.Activate();
  h.Pass();
  EXPECT_TRUE(h.host.closed);
}

TEST(GameWindow, LoopPassSamplesTheClockAndPresentsOnlyChangedParts) {
  Harness h;
  GameWindow& game = h.Start();
  h.display.presented.clear();
  media::RedrawGrid& grid = game.Display().Grid();
  grid.MakeRedrawRects(game.State().dirty_rects);  // settle activation marks
  grid.MakeRedrawRects(game.State().dirty_rects);
  game.State().dirty_rects.clear();
  game.State().dirty_rects.push_back({0, 0, 800, 600});

  h.Pass();
  EXPECT_EQ(game.State().game_clock, 10016u);
  EXPECT_EQ(game.State().prev_clock, 10016u);
  ASSERT_EQ(h.display.presented.size(), 1u);
  EXPECT_EQ(h.display.presented[0].front(), (core::Rect{0, 0, 800, 600}));
  EXPECT_TRUE(game.State().dirty_rects.empty());

  // A mouse move: only the cursor's old and new places reach the screen.
  game.FormMouseMove(0, 100, 100);
  h.Pass();
  const auto& rects = h.display.presented[1];
  ASSERT_FALSE(rects.empty());
  for (const core::Rect& rect : rects) {
    // The cells between the cursor's old place (0, 0) and its new one, nothing more.
    EXPECT_GE(rect.left, 0);
    EXPECT_LE(rect.right, 120);
    EXPECT_LE(rect.bottom, 120);
  }
  EXPECT_EQ(rects.back(), (core::Rect{0, 100, 120, 120}));
  EXPECT_EQ(game.State().prev_mouse_x, 100);
}

TEST(GameWindow, FailedPresentStopsTheGameOnTheNextPass) {
  Harness h;
  h.Start();
  h.display.fail_present = true;
  try {
    h.Pass();
    ADD_FAILURE() << "the failed present was not reported";
  } catch (const GameException& error) {
    EXPECT_STREQ(error.what(), "Exception error in KepGameEngine.AppIdle! Fullscreen mode off.");
  }
  EXPECT_TRUE(h.game->State().stop_requested);
  EXPECT_FALSE(h.host.closed);
  const size_t presented = h.display.presented.size();
  h.Pass();
  EXPECT_TRUE(h.host.closed);
  EXPECT_EQ(h.display.presented.size(), presented);
  EXPECT_EQ(h.LogTexts().back(), "Exception error in KepGameEngine.AppIdle! Fullscreen mode off.");
}

TEST(GameWindow, FrameRateIsFoldedIntoTheAverageEverySecond) {
  Harness h;
  GameWindow& game = h.Start();
  for (int i = 0; i < 62; ++i) h.Pass();  // 992 ms: not yet a whole second
  EXPECT_DOUBLE_EQ(game.Statistics().AverageFps(), 0);
  h.Pass();  // 1008 ms: one sample of 63 frames
  EXPECT_DOUBLE_EQ(game.Statistics().AverageFps(), 63);
  h.clock = platform::VirtualTickSource(h.clock.Now(), 32);
  for (int i = 0; i < 32; ++i) h.Pass();  // 1024 ms at 32 ms a frame
  EXPECT_DOUBLE_EQ(game.Statistics().AverageFps(), (63.0 + 32.0) / 2);
}

TEST(GameWindow, OptionsAreSavedAtShutdown) {
  Harness h;
  h.Start();
  EXPECT_FALSE(fs::exists(h.dir / "options.cfg"));
  h.game->FormDestroy();
  std::stringstream text;
  text << std::ifstream(h.dir / "options.cfg").rdbuf();
  EXPECT_NE(text.str().find("[Version]\r\nBuild=108\r\n"), std::string::npos);
}

// A file that cannot be written at shutdown (here a folder stands in its place, as a folder
// turned read-only would refuse it) costs only itself: the other file is still written.
TEST(GameWindow, EachFileWrittenAtShutdownFailsOnItsOwn) {
  for (const char* blocked : {"Starweave.log", "options.cfg"}) {
    Harness h;
    h.Start();
    fs::remove(h.dir / blocked);
    fs::create_directory(h.dir / blocked);
    EXPECT_NO_THROW(h.game->FormDestroy()) << blocked;
    const std::string other =
        std::string(blocked) == "options.cfg" ? "Starweave.log" : "options.cfg";
    std::stringstream text;
    text << std::ifstream(h.dir / other).rdbuf();
    EXPECT_NE(text.str().find(other == "options.cfg" ? "Build=108" : "Average FPS: "),
              std::string::npos)
        << blocked << " blocked";
  }
}

TEST(GameWindow, TheScreenIsRestoredWhenTheGameComesBack) {
  Harness h;
  h.Start();
  const int restores = h.display.restores;
  h.Deactivate();
  h.Activate();
  EXPECT_GT(h.display.restores, restores);
  EXPECT_TRUE(h.host.idle_installed);
}

TEST(GameWindow, TheWindowsPlaceIsKeptOnlyInAWindow) {
  Harness h;
  GameWindow& game = h.Start();
  game.FormMove(40, 30);
  EXPECT_EQ(game.State().window_left, 40);
  EXPECT_EQ(game.State().window_top, 30);

  Harness full;
  CommandLine line;
  line.full_screen = true;
  full.Start(line).FormMove(40, 30);
  EXPECT_EQ(full.game->State().window_left, 0);
  EXPECT_TRUE(full.host.full_screen);
}

}  // namespace
}  // namespace sw::shell
