#include "platform/safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/scratch_dir.h"

namespace sw::platform {
namespace {

namespace fs = std::filesystem;

TEST(SafeFile, TemporaryNamesAreTheFileNameAndSixLettersOrDigits) {
  const std::pair<const char*, bool> cases[] = {
      {"game.zxc.tmp-AbC123", true},
      {"Starweave.log.tmp-zzzzzz", true},
      {"players.dat.tmp-000000", true},
      {".tmp-AbC123", false},           // no file name before it
      {"game.zxc.tmp-AbC12", false},    // five
      {"game.zxc.tmp-AbC1234", false},  // seven
      {"game.zxc.tmp-AbC-12", false},
      {"game.zxc.tmp-Ab C12", false},
      {"game.zxc.TMP-AbC123", false},
      {"game.zxc.tmpXAbC123", false},
      {"game.zxc", false},
  };
  // The match is case-sensitive and needs exactly six characters after ".tmp-", each a letter or
  // digit.
  for (const auto& [name, ours] : cases) EXPECT_EQ(IsWriteTemporary(name), ours) << name;
}

TEST(SafeFile, OnlyLeftoverTemporariesAreRemoved) {
  const fs::path dir = testing_support::ScratchDir();
  const std::vector<std::string> ours = {"Starweave.log.tmp-XYZ789", "options.cfg.tmp-a1B2c3"};
  for (const auto& name : ours) std::ofstream(dir / name) << "half";
  std::ofstream(dir / "players.dat") << "progress";
  // Only three characters follow ".tmp-", so this file is not a temporary and must stay.
  std::ofstream(dir / "players.dat.tmp-abc") << "not ours";
  // A directory with a temporary's name is kept, and the file inside it is kept too, so the search
  // does not descend.
  fs::create_directories(dir / "folder.tmp-AbC123");
  std::ofstream(dir / "folder.tmp-AbC123" / "inside.tmp-AbC123") << "below";
  std::ofstream(dir / "target") << "kept";
  // A symbolic link with a temporary's name is kept, and so is its target.
  fs::create_symlink(dir / "target", dir / "link.tmp-AbC123");

  std::vector<fs::path> removed = RemoveLeftoverTemporaries(dir);
  // Sorted before comparing because directory iteration order is unspecified.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<fs::path>{dir / ours[0], dir / ours[1]}));
  for (const auto& name : ours) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* kept : {"players.dat", "players.dat.tmp-abc",
                           "folder.tmp-AbC123/inside.tmp-AbC123", "target", "link.tmp-AbC123"}) {
    // symlink_status tests the link itself, so a dangling or kept link still counts as existing.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept))) << kept;
  }
}

TEST(SafeFile, AMissingFolderHasNoLeftovers) {
  // A folder that does not exist yields an empty list rather than an error.
  EXPECT_EQ(RemoveLeftoverTemporaries(testing_support::ScratchDir() / "none"),
            std::vector<fs::path>{});
}

TEST(SafeFile, AWriteLeavesNoTemporaryBehind) {
  const fs::path dir = testing_support::ScratchDir();
  WriteFileAtomically(dir / "options.cfg", "a=1\r\n");
  WriteFileAtomically(dir / "options.cfg", "a=2\r\n");
  // A folder in the way makes the rename fail.
  fs::create_directories(dir / "blocked" / "inside");
  // The rename onto a non-empty folder fails and throws. The listing below shows the failed write
  // left no temporary behind either.
  EXPECT_THROW(WriteFileAtomically(dir / "blocked", "x"), std::runtime_error);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"blocked", "options.cfg"}));
}

}  // namespace
}  // namespace sw::platform
