/*
 * Tests ExtractGameData, which makes a working copy of the shipped archive in the cache, unpacking
 * packed pictures, and writes a stamp of the shipped file and the copy. A later call keeps a copy
 * that matches its stamp, and remakes it, logging why, when the shipped file changed or the copy
 * was damaged; a failed conversion leaves the earlier state as it was. Inode shows whether a file
 * was replaced, and Overwrite damages bytes in place.
 */
#include "shell/game_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"
#include "engine/media/picture.h"
#include "shell/game_data_stamp.h"
#include "shipped_archive.h"

namespace sw::shell {
namespace {

namespace fs = std::filesystem;

// A failed stat is reported, and the zeroed record then gives inode 0.
ino_t Inode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

void Overwrite(const fs::path& path, uintmax_t at, const std::string& bytes) {
  // Opening for input and output keeps the file's length, where output alone would truncate it.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(at));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
  // The working copy holds the level as stored and the picture unpacked into a single PNG,
  // Star.PNG.
  ASSERT_EQ(folder.Count(), 2);
  EXPECT_EQ(folder.Dir()[0].name, "Level1.xml");
  EXPECT_EQ(folder.Dir()[0].kind_tag, 7);
  EXPECT_EQ(folder.ReadFile(0).Text(), "<Level/>");
  EXPECT_EQ(folder.Dir()[1].name, "Star.PNG");
  EXPECT_EQ(folder.Dir()[1].kind_tag, 2);
  const media::Picture star = media::DecodePng(folder.ReadFile(1).Bytes());
  ASSERT_EQ(star.width, 16);
  // Alpha rises by 17 a pixel across the row, 0 to 255 over 16 pixels; colour is checked within 8
  // of 200.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(star.Pixel(x, 2)[3], x * 17);
  EXPECT_NEAR(star.Pixel(8, 2)[0], 200, 8);

  // Three shipped entries give one report each, at 0, 50 and 100 percent, each naming the entry
  // being read.
  EXPECT_EQ(texts, (std::vector<std::string>{"Done: 0% ( Level1.xml)", "Done: 50% ( Star._JPG)",
                                             "Done: 100% ( Star._PNG)"}));
  EXPECT_EQ(percents, (std::vector<int>{0, 50, 100}));
}

TEST(GameData, TheStampRecordsTheShippedFileAndTheCopyAsWritten) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  ExtractGameData(s.archive, s.cache);
  const auto stamp = GameDataStamp::Parse(ReadBytes(s.stamp));
  ASSERT_TRUE(stamp.has_value()) << ReadBytes(s.stamp);
  // The stamp keeps the shipped file's size and the copy's sum and size as written.
  EXPECT_EQ(stamp->shipped_size, fs::file_size(s.archive));
  EXPECT_EQ(stamp->copy, SumOfFile(s.working));
  EXPECT_EQ(stamp->copy.size, fs::file_size(s.working));
}

TEST(GameData, AGoodCopyIsKeptAndAChangedShippedFileMakesItAgain) {
  Shipped s;
  WriteShipped(s.archive, "<Level n=\"1\"/>");
  LogLines log;
  ExtractGameData(s.archive, s.cache, {}, 1, log.Sink());
  EXPECT_EQ(log.lines, std::vector<std::string>{}) << "a first start is not news";
  // The inode tells later whether the copy was written anew.
  const ino_t first = Inode(s.working);

  int reports = 0;
  ExtractGameData(
      s.archive, s.cache, [&](const std::string&, int) { ++reports; }, 1, log.Sink());
  // A good copy gives no progress and no log line, and the same inode shows it was left in place.
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  EXPECT_EQ(Inode(s.working), first) << "a good copy was written again";

  // The longer text also changes the shipped file's size, which the stamp records.
  WriteShipped(s.archive, "<Level n=\"changed, longer\"/>");
  ExtractGameData(s.archive, s.cache, {}, 1, log.Sink());
  EXPECT_EQ(data::FileFolder::OpenFolder(s.working).ReadFile(0).Text(),
            "<Level n=\"changed, longer\"/>");
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"Making " + s.working.string() + " from " +
                                     s.archive.string() + ": the shipped archive changed"});
}

// What damage a user's machine may do to the cache, and the reason the log gives for making
// the copy again; none when it is made as at a first start.
struct Damage {
  // Label shown when a case fails.
  const char* what;
  std::function<void(const Shipped&)> apply;
  // Expected start of the log's reason; empty when no line is expected, as at a first start.
  std::optional<std::string> reason;
};

TEST(GameData, ADamagedCopyIsMadeAgainWithTheSameBytes) {
  // Makes a damage that cuts the copy to `size` bytes.
  const auto cut_to = [](uintmax_t size) {
    return [size](const Shipped& s) { fs::resize_file(s.working, size); };
  };
  const Damage damages[] = {
      {"cut to half",
       [](const Shipped& s) { fs::resize_file(s.working, fs::file_size(s.working) / 2); },
       "it is damaged: "},
      {"cut to nothing", cut_to(0), "it is damaged: 0 bytes instead of "},
      {"one byte longer",
       [](const Shipped& s) { std::ofstream(s.working, std::ios::app | std::ios::binary) << 'x'; },
       "it is damaged: "},
      {"one bit flipped in the data",
       [](const Shipped& s) {
         // Flipping a bit five bytes from the end keeps the size, so only the checksum can tell.
         const uintmax_t at = fs::file_size(s.working) - 5;
         std::string byte = ReadBytes(s.working).substr(at, 1);
         byte[0] = static_cast<char>(byte[0] ^ 1);
         Overwrite(s.working, at, byte);
       },
       "it is damaged: its checksum differs"},
      {"junk over the directory", [](const Shipped& s) { Overwrite(s.working, 8, "\x13\x37junk"); },
       "it is damaged: its checksum differs"},
      {"copy removed", [](const Shipped& s) { fs::remove(s.working); }, std::nullopt},
      {"stamp removed", [](const Shipped& s) { fs::remove(s.stamp); }, "it has no stamp"},
      {"stamp of an older game",
       [](const Shipped& s) { std::ofstream(s.stamp) << fs::file_size(s.archive) << " 1\n"; },
       "it has no stamp"},
  };
  for (const Damage& damage : damages) {
    Shipped s;
    WriteShipped(s.archive, "<Level/>");
    ExtractGameData(s.archive, s.cache);
    // The remade copy and its stamp must match these byte for byte.
    const std::string good = ReadBytes(s.working);
    const std::string good_stamp = ReadBytes(s.stamp);

    damage.apply(s);
    LogLines log;
    EXPECT_EQ(ExtractGameData(s.archive, s.cache, {}, 1, log.Sink()), s.working);
    EXPECT_EQ(ReadBytes(s.working), good) << damage.what;
    EXPECT_EQ(ReadBytes(s.stamp), good_stamp) << damage.what;
    if (!damage.reason) {
      EXPECT_EQ(log.lines, std::vector<std::string>{}) << damage.what;
      continue;
    }
    ASSERT_EQ(log.lines.size(), 1u) << damage.what;
    const std::string prefix =
        "Making " + s.working.string() + " from " + s.archive.string() + ": " + *damage.reason;
    // Only the prefix is compared, as some reasons go on to name sizes.
    EXPECT_EQ(log.lines[0].substr(0, prefix.size()), prefix) << damage.what;
  }
}

TEST(GameData, ACopyCutToHalfNamesBothSizes) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  ExtractGameData(s.archive, s.cache);
  const uintmax_t size = fs::file_size(s.working);
  // For example, a copy of 1000 bytes cut to 500 must be logged as 500 bytes instead of 1000.
  fs::resize_file(s.working, size / 2);
  LogLines log;
  ExtractGameData(s.archive, s.cache, {}, 1, log.Sink());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.lines[0].ends_with(": it is damaged: " + std::to_string(size / 2) +
                                     " bytes instead of " + std::to_string(size)))
      << log.lines[0];
}

TEST(GameData, AFailedConversionLeavesNoWorkingCopyAndIsTriedAgain) {
  Shipped s;
  // The shipped archive lacks the picture's colours, so the conversion throws, naming the packed
  // entry.
  WriteShipped(s.archive, "<Level/>", /*with_colours=*/false);
  try {
    ExtractGameData(s.archive, s.cache);
    ADD_FAILURE() << "a picture without its colours was converted";
  } catch (const media::MorfError& error) {
    EXPECT_STREQ(error.what(), "File Star._JPG does not exist!");
  }
  // Neither copy nor stamp is left, and temp holds only the lock file.
  EXPECT_FALSE(fs::exists(s.working));
  EXPECT_FALSE(fs::exists(s.stamp));
  for (const auto& entry : fs::directory_iterator(s.temp)) {
    if (entry.path().filename() != "game.zxc.lock")
      ADD_FAILURE() << "left behind: " << entry.path();
  }

  // Once the shipped file is whole, a new start converts it.
  WriteShipped(s.archive, "<Level/>");
  ExtractGameData(s.archive, s.cache);
  EXPECT_EQ(data::FileFolder::OpenFolder(s.working).Count(), 2);
}

TEST(GameData, AFailedConversionKeepsTheCopyItWasToReplace) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  ExtractGameData(s.archive, s.cache);
  const std::string good = ReadBytes(s.working);
  const std::string good_stamp = ReadBytes(s.stamp);

  WriteShipped(s.archive, "<Level n=\"new\"/>", /*with_colours=*/false);
  // A failed remake leaves the previous copy and stamp untouched.
  EXPECT_THROW(ExtractGameData(s.archive, s.cache), media::MorfError);
  EXPECT_EQ(ReadBytes(s.working), good);
  EXPECT_EQ(ReadBytes(s.stamp), good_stamp);
}

TEST(GameData, MissingShippedArchiveIsAnError) {
  Shipped s;
  try {
    ExtractGameData(s.archive, s.cache);
    ADD_FAILURE() << "no error without a shipped archive";
  } catch (const media::MorfError& error) {
    EXPECT_EQ(error.what(), "Can not find file " + s.archive.string() + "!");
  }
  // The message names the full path, and no copy is made.
  EXPECT_FALSE(fs::exists(s.working));
}

}  // namespace
}  // namespace sw::shell
