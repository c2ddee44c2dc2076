// The start of the game as its run log, its archive and its random generator show it.
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include "game_window_harness.h"
#include "shell/game_exception.h"

namespace sw::shell {
namespace {

using testing::Harness;
namespace fs = std::filesystem;

// The log is read only after 100 passes and FormDestroy, so it holds the lines written at shutdown
// as well as at start.
TEST(StartUp, LogOfAWholeRunInOrder) {
  Harness h;
  h.Start();
  for (int i = 0; i < 100; ++i) h.Pass();
  h.game->FormDestroy();

  const auto texts = h.LogTexts();
  const std::vector<std::string> prefixes = {"Starweave Pub. Version: 1.08",
                                             "System Information",
                                             "   OS Version: ",
                                             "   Processor: ",
                                             "   Total Memory: ",
                                             "Form Create Method run.",
                                             "Bass init Ok...",
                                             "File Folders morfed Ok...",
                                             "Kep Font Loaded Ok...",
                                             "KepInterfaceInfo:",
                                             "\tKepInterafce XML file: V1.08",
                                             "\tKepInterfaceEngine: V3.08 (23.12.05)",
                                             "\tKepInterfaceClasses: V3.12 (27.09.05)",
                                             "Kep Interface Loaded Ok...",
                                             "Prepare for Game run...",
                                             "Init Direct Draw Ok...",
                                             "Surface mode: B8G8R8",
                                             "Pictures from Folder Load Ok...",
                                             "resource List Reinit Surfaces Ok...",
                                             "Game Started...",
                                             "Free Space on drive ",
                                             "Average FPS: 63"};
  // Only the starts are compared, because OS, processor, memory and free-space values differ
  // between machines; the " Mb" endings are checked separately below.
  ASSERT_EQ(texts.size(), prefixes.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    // rfind(prefix, 0) == 0 is a starts-with test: it searches only from position 0.
    EXPECT_EQ(texts[i].rfind(prefixes[i], 0), 0u) << texts[i];
  }
  EXPECT_TRUE(texts[4].ends_with(" Mb"));
  EXPECT_TRUE(texts[20].ends_with(" Mb."));
}

TEST(StartUp, FilesComeFromTheWorkingCopyOfTheArchive) {
  Harness h;
  GameWindow& game = h.Start();
  EXPECT_EQ(game.Archive().GetFile("level1.XML").Text(), "<Level/>");
  try {
    // A missing file raises GameException; the test pins its exact text.
    game.Archive().GetFile("Level2.xml");
    ADD_FAILURE() << "found a file that is not there";
  } catch (const GameException& error) {
    EXPECT_STREQ(error.what(), "Can not find Level2.xmlin file folder");
  }
  // The same message is also written as the last line of the run log.
  EXPECT_EQ(h.LogTexts().back(), "Can not find Level2.xmlin file folder");
  // The working copy is made under "temp" in the harness folder, beside the shipped archive.
  EXPECT_TRUE(fs::exists(h.dir / "temp" / "game.zxc"));
}

// A start that fails before the game window opens still leaves its reason in the run log.
TEST(StartUp, AFailedStartIsLogged) {
  Harness h;
  // With the shipped archive removed, creation throws, and the last log line names the archive's
  // full path.
  fs::remove(h.dir / "game.zxc");
  EXPECT_THROW(h.Create(), std::exception);
  const auto texts = h.LogTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Can not find file " + (h.dir / "game.zxc").string() + "!");
}

TEST(StartUp, TheGameStartsOnTheTitle) {
  Harness h;
  GameWindow& game = h.Start();
  EXPECT_EQ(game.State().game_state, gsTitle);
  EXPECT_EQ(game.State().game_mode, kActionGame);
  EXPECT_FALSE(game.Play().HasLevel());
  // The first frame reaches the screen whole.
  h.Pass();
  // The first presented rectangle covers the whole 800 by 600 screen.
  EXPECT_EQ(h.display.presented.front().front(), (core::Rect{0, 0, 800, 600}));
}

TEST(StartUp, RandomGeneratorIsSeededFromTheCommandLineOrTheClock) {
  Harness seeded;
  CommandLine line;
  line.seed = 77;
  seeded.Create(line);
  EXPECT_EQ(seeded.game->Random().Seed(), 77u);

  Harness clocked;
  clocked.Create();
  // With no seed on the command line, the seed comes from the clock, which the harness sets to
  // give 10000.
  EXPECT_EQ(clocked.game->Random().Seed(), 10000u);
}

TEST(StartUp, FirstStartConvertsWithTheProgressWindowAndLaterStartsDoNot) {
  Harness h(false, "");
  h.Create();
  // Three steps are reported, at 0, 50 and 100 percent. Each step sets the position, the text
  // naming its file and the caption, then processes messages, and the window is hidden at the end.
  EXPECT_EQ(h.host.progress.events,
            (std::vector<std::string>{
                "show", "0", "Done: 0% ( Level1.xml)", "Starweave (0%)", "messages", "50",
                "Done: 50% ( Cursor.png)", "Starweave (50%)", "messages", "100",
                "Done: 100% ( surfaces.dat)", "Starweave (100%)", "messages", "hide"}));
  h.game->FormDestroy();

  h.host.progress.events.clear();
  // A second Create in the same folder reports no progress at all.
  h.Create();
  EXPECT_TRUE(h.host.progress.events.empty());
}

TEST(StartUp, TheProgressWindowWritesItsLineInTheShippedDefaultFont) {
  Harness h(false);
  h.Create();
  const auto& events = h.host.progress.events;
  ASSERT_FALSE(events.empty());
  // The font is set before the window is shown, and here it has a single glyph.
  EXPECT_EQ(events.front(), "font of 1 glyphs");
  EXPECT_EQ(events[1], "show");
}

TEST(StartUp, TheCommandLineOverridesTheOptionsFile) {
  Harness h;
  std::ofstream(h.dir / "options.cfg", std::ios::binary)
      << "[Options]\r\nFullScreenMode=1\r\nMaxFPS=30\r\n";
  CommandLine line;
  line.full_screen = false;
  line.max_fps = 0;
  // Each command-line field that is set overrides the options file, full screen included, and that
  // choice reaches the host's window style.
  h.Create(line);
  EXPECT_EQ(h.game->Options().full_screen_mode, 0);
  EXPECT_EQ(h.game->Options().max_fps, 0);
  EXPECT_FALSE(h.host.full_screen);

  Harness from_file;
  std::ofstream(from_file.dir / "options.cfg", std::ios::binary)
      << "[Options]\r\nFullScreenMode=1\r\nMaxFPS=30\r\n";
  // With nothing set on the command line, the file's values apply.
  from_file.Create();
  EXPECT_EQ(from_file.game->Options().full_screen_mode, 1);
  EXPECT_EQ(from_file.game->Options().max_fps, 30);
  EXPECT_TRUE(from_file.host.full_screen);
}

}  // namespace
}  // namespace sw::shell
