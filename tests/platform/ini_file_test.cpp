/*
 * Tests IniFile: parsing text with CR LF or LF lines, comparing section and key names without
 * case, and reading integers with a fallback. It also tests rewrites that keep every other line,
 * and loading and saving files.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <filesystem>
#include <fstream>

namespace sw::platform {
namespace {

TEST(IniFile, NamesCompareWithoutCase) {
  // Spaces around = are dropped, but the space inside the value stays.
  const IniFile ini = IniFile::Parse("[options]\r\nsoundvolume = 40\r\nPlayerName=Ann Lee\r\n");
  EXPECT_EQ(ini.ReadInteger("Options", "SoundVolume", 100), 40);
  EXPECT_EQ(ini.ReadString("OPTIONS", "playername", ""), "Ann Lee");
  EXPECT_FALSE(ini.HasKey("Other", "SoundVolume"));
}

TEST(IniFile, FallbackForMissingOrNonNumericValues) {
  const IniFile ini = IniFile::Parse("[Options]\nA=12x\nB=\nC=-7\n[Next]\nD=1\n");
  // 12x is not a whole number and an empty value counts as missing, while a leading minus is
  // accepted.
  EXPECT_EQ(ini.ReadInteger("Options", "A", 5), 5);
  EXPECT_EQ(ini.ReadInteger("Options", "B", 5), 5);
  EXPECT_EQ(ini.ReadInteger("Options", "C", 5), -7);
  EXPECT_EQ(ini.ReadInteger("Options", "D", 5), 5);  // D lies in another section
}

TEST(IniFile, RewriteKeepsOtherLinesAndSections) {
  IniFile ini = IniFile::Parse(
      "; my settings\n[Options]\nDebugMode=7\nsoundvolume=10\n\n[Mine]\nColour=blue\n");
  ini.WriteInteger("Options", "SoundVolume", 55);
  ini.WriteString("Options", "PlayerName", "Zed");
  ini.WriteString("Version", "Build", "108");
  // The existing key keeps its place but takes the written case. The new key goes after the
  // section's last key, before the blank line, and a new section goes at the end. Every line is
  // written with CR LF.
  EXPECT_EQ(ini.Text(),
            "; my settings\r\n[Options]\r\nDebugMode=7\r\nSoundVolume=55\r\nPlayerName=Zed\r\n"
            "\r\n[Mine]\r\nColour=blue\r\n[Version]\r\nBuild=108\r\n");
}

TEST(IniFile, MissingFileReadsEmptyAndSaveCreatesIt) {
  const auto dir = testing_support::ScratchDir();
  // A missing file loads as empty text rather than failing.
  IniFile ini = IniFile::Load(dir / "options.cfg");
  EXPECT_EQ(ini.Text(), "");
  ini.WriteInteger("Options", "MusicVolume", 3);
  ini.Save(dir / "options.cfg");
  EXPECT_EQ(IniFile::Load(dir / "options.cfg").ReadInteger("Options", "MusicVolume", 0), 3);
  // Nothing but the file itself is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace sw::platform
