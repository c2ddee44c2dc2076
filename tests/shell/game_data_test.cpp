#include "shell/game_data.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"
#include "engine/media/picture.h"
#include "engine/media/picture_split.h"

namespace sw::shell {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// A shipped archive: one packed picture whose alpha runs from 0 to 255 across it, and a level.
void WriteShipped(const fs::path& path, const std::string& level, bool with_colours = true) {
  media::Picture picture = media::BlankPicture(16, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = picture.Pixel(x, y);
      p[0] = 200;
      p[1] = 100;
      p[2] = 50;
      p[3] = static_cast<uint8_t>(x * 17);
    }
  }
  const media::SplitPicture split =
      media::SplitPNG(media::EncodePng(picture, media::PngEffort::kFastest), 90);
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder(path);
  folder.AddFile("Level1.xml", 7, data::AsBytes(level));
  if (with_colours) folder.AddFile("Star._JPG", 2, split.jpeg);
  folder.AddFile("Star._PNG", 2, split.mask);
  folder.SaveFolder();
}

struct Shipped {
  fs::path dir = testing_support::ScratchDir();
  fs::path archive = dir / "game.zxc";
  fs::path cache = dir / "cache";
  fs::path working = cache / "temp" / "game.zxc";
};

TEST(GameData, PackedPicturesAreUnpackedIntoTheWorkingCopy) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  std::vector<std::string> texts;
  std::vector<int> percents;
  EXPECT_EQ(ExtractGameData(s.archive, s.cache,
                            [&](const std::string& text, int percent) {
                              texts.push_back(text);
                              percents.push_back(percent);
                            }),
            s.working);

  data::FileFolder folder = data::FileFolder::OpenFolder(s.working);
  ASSERT_EQ(folder.Count(), 2);
  EXPECT_EQ(folder.Dir()[0].name, "Level1.xml");
  EXPECT_EQ(folder.Dir()[0].kind_tag, 7);
  EXPECT_EQ(folder.ReadFile(0).Text(), "<Level/>");
  EXPECT_EQ(folder.Dir()[1].name, "Star.PNG");
  EXPECT_EQ(folder.Dir()[1].kind_tag, 2);
  const media::Picture star = media::DecodePng(folder.ReadFile(1).Bytes());
  ASSERT_EQ(star.width, 16);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(star.Pixel(x, 2)[3], x * 17);
  EXPECT_NEAR(star.Pixel(8, 2)[0], 200, 8);

  EXPECT_EQ(texts, (std::vector<std::string>{"Done: 0% ( Level1.xml)", "Done: 50% ( Star._JPG)",
                                             "Done: 100% ( Star._PNG)"}));
  EXPECT_EQ(percents, (std::vector<int>{0, 50, 100}));
}

TEST(GameData, WorkingCopyIsMadeOnceAndAgainWhenTheShippedFileChanges) {
  Shipped s;
  WriteShipped(s.archive, "<Level n=\"1\"/>");
  ExtractGameData(s.archive, s.cache);

  // An unchanged shipped file is not converted again: a mark on the copy survives, and no
  // progress is reported.
  std::ofstream(s.working, std::ios::binary) << "marked";
  int reports = 0;
  ExtractGameData(s.archive, s.cache, [&](const std::string&, int) { ++reports; });
  EXPECT_EQ(Read(s.working), "marked");
  EXPECT_EQ(reports, 0);

  WriteShipped(s.archive, "<Level n=\"changed, longer\"/>");
  ExtractGameData(s.archive, s.cache);
  data::FileFolder folder = data::FileFolder::OpenFolder(s.working);
  EXPECT_EQ(folder.ReadFile(0).Text(), "<Level n=\"changed, longer\"/>");
}

TEST(GameData, ACopyWithoutItsStampIsMadeAgain) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  fs::create_directories(s.working.parent_path());
  // What a start killed before it finished leaves behind.
  std::ofstream(s.working, std::ios::binary) << "half";
  ExtractGameData(s.archive, s.cache);
  EXPECT_EQ(data::FileFolder::OpenFolder(s.working).Count(), 2);
}

TEST(GameData, AFailedConversionLeavesNoWorkingCopyAndIsTriedAgain) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>", /*with_colours=*/false);
  try {
    ExtractGameData(s.archive, s.cache);
    ADD_FAILURE() << "a picture without its colours was converted";
  } catch (const media::MorfError& error) {
    EXPECT_STREQ(error.what(), "File Star._JPG does not exist!");
  }
  EXPECT_FALSE(fs::exists(s.working));
  EXPECT_FALSE(fs::exists(s.cache / "temp" / "game.zxc.source"));
  for (const auto& entry : fs::directory_iterator(s.cache / "temp")) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }

  WriteShipped(s.archive, "<Level/>");
  ExtractGameData(s.archive, s.cache);
  EXPECT_EQ(data::FileFolder::OpenFolder(s.working).Count(), 2);
}

TEST(GameData, MissingShippedArchiveIsAnError) {
  Shipped s;
  try {
    ExtractGameData(s.archive, s.cache);
    ADD_FAILURE() << "no error without a shipped archive";
  } catch (const media::MorfError& error) {
    EXPECT_EQ(error.what(), "Can not find file " + s.archive.string() + "!");
  }
  EXPECT_FALSE(fs::exists(s.working));
}

}  // namespace
}  // namespace sw::shell
