/*
 * Checks that loading options falls back to defaults when the file is absent, and that saving
 * writes the keys read from the file first, in their order and with current values, then the
 * remaining keys and a [Version] section, each line ending in CRLF.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sw::shell {
namespace {

TEST(Options, MissingFileGivesDefaults) {
  // A path that cannot exist yields the defaults without an error.
  const GameOptions options = LoadOptions("/nonexistent/options.cfg");
  EXPECT_EQ(options.bits_per_pixel, 32);
  EXPECT_EQ(options.sound_volume, 100);
  EXPECT_EQ(options.full_screen_mode, 0);
  EXPECT_EQ(options.player_name, "Player");
  EXPECT_EQ(options.max_fps, 120);
}

TEST(Options, SaveWritesItsKeysAndKeepsTheUsersOwn) {
  const auto dir = testing_support::ScratchDir();
  const auto file = dir / "options.cfg";
  std::ofstream(file) << "[Options]\r\nDebugMode=7\r\nWindowModeX=40\r\nMaxFPS=30\r\n"
                         "SoundVolume=20\r\nAnimationImages=1\r\n";
  GameOptions options = LoadOptions(file);
  EXPECT_EQ(options.debug_mode, 7);
  EXPECT_EQ(options.window_mode_x, 40);
  EXPECT_EQ(options.max_fps, 30);
  EXPECT_EQ(options.animation_images, 1);
  options.sound_volume = 65;
  options.player_name = "Zed";
  // The saved text must carry the changed SoundVolume of 65 and the new PlayerName, with the other
  // read values kept.
  SaveOptions(options, file);

  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str(),
            "[Options]\r\nDebugMode=7\r\nWindowModeX=40\r\nMaxFPS=30\r\nSoundVolume=65\r\n"
            "AnimationImages=0\r\nPlayerName=Zed\r\nMusicVolume=100\r\nFullScreenMode=0\r\n"
            "TurnOffHint=0\r\nBitsPerPixel=32\r\n[Version]\r\nBuild=108\r\n");
}

}  // namespace
}  // namespace sw::shell
