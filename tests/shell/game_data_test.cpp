#include "shell/game_data.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <fstream>
#include <sstream>

namespace sw::shell {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(GameData, WorkingCopyIsMadeOnceAndAgainWhenTheShippedFileChanges) {
  const fs::path dir = testing_support::ScratchDir();
  fs::create_directories(dir / "cache");
  const fs::path shipped = dir / "game.zxc";
  std::ofstream(shipped, std::ios::binary) << "first";

  const fs::path working = ExtractGameData(shipped, dir / "cache");
  EXPECT_EQ(working, dir / "cache" / "temp" / "game.zxc");
  EXPECT_EQ(Read(working), "first");

  // An unchanged shipped file is not copied again: a mark on the copy survives.
  std::ofstream(working, std::ios::binary) << "marked";
  ExtractGameData(shipped, dir / "cache");
  EXPECT_EQ(Read(working), "marked");

  std::ofstream(shipped, std::ios::binary) << "second, longer";
  ExtractGameData(shipped, dir / "cache");
  EXPECT_EQ(Read(working), "second, longer");
}

TEST(GameData, ACopyWithoutItsStampIsMadeAgain) {
  const fs::path dir = testing_support::ScratchDir();
  fs::create_directories(dir / "cache" / "temp");
  const fs::path shipped = dir / "game.zxc";
  std::ofstream(shipped, std::ios::binary) << "shipped";
  // What a start killed before it finished leaves behind.
  std::ofstream(dir / "cache" / "temp" / "game.zxc", std::ios::binary) << "half";
  EXPECT_EQ(Read(ExtractGameData(shipped, dir / "cache")), "shipped");
}

TEST(GameData, MissingShippedArchiveIsAnError) {
  const fs::path dir = testing_support::ScratchDir();
  EXPECT_THROW(ExtractGameData(dir / "game.zxc", dir), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(dir / "temp" / "game.zxc"));
}

}  // namespace
}  // namespace sw::shell
