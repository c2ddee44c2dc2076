/*
 * Tests the start-up data checks: the ordered surface list made from a staged folder, the error
 * naming every missing picture, a PNG's size read from its header, and the problems found in a
 * distribution folder and in an interface file. StageWith writes the kFontFiles fonts into a
 * scratch directory, each font naming a picture after its own base name, and adds the given
 * pictures; EveryStartUpPicture lists the pictures a complete folder needs, so a test can remove
 * some and see what is reported.
 */
#include "shell/data_check.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"
#include "shell/data_check_parts.h"
#include "shell/data_names.h"

#include <fstream>
#include <string>

namespace sw::shell {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the font texts' CR LF endings, and the temporary stream closes the file by the
// end of the statement.
void Touch(const fs::path& path, const std::string& text = "x") {
  std::ofstream(path, std::ios::binary) << text;
}

// A staged archive folder with the three fonts, each naming its picture, and `pictures`.
fs::path StageWith(const std::vector<std::string>& pictures) {
  const fs::path dir = testing_support::ScratchDir();
  for (std::string_view font : kFontFiles) {
    // The base is the name before its first dot; with no dot, npos makes substr keep the whole
    // name.
    const std::string base(font.substr(0, font.find('.')));
    Touch(dir / font,
          "<Font><Name>" + base + "</Name><Picture>" + base + ".png</Picture></Font>\r\n");
  }
  for (const std::string& picture : pictures) Touch(dir / picture);
  return dir;
}

std::vector<std::string> EveryStartUpPicture() {
  std::vector<std::string> pictures{"KepUnicode.png", "Artistik.png", "ArtistikDigits.png"};
  for (const DataName& picture : NamedPictures()) pictures.emplace_back(picture.name);
  return pictures;
}

TEST(SurfaceList, CursorThenDefaultFontThenNamedPicturesThenOtherFonts) {
  const std::string list = MakeSurfaceList(StageWith(EveryStartUpPicture()));
  std::string expected = "Cursor.png\r\nKepUnicode.png\r\n";
  for (const DataName& picture : NamedPictures()) {
    // The cursor is one of the named pictures but already leads the list, so it is not expected a
    // second time.
    if (picture.name != kCursorPicture) expected += std::string(picture.name) + "\r\n";
  }
  expected += "Artistik.png\r\nArtistikDigits.png\r\n";
  EXPECT_EQ(list, expected);
}

TEST(SurfaceList, NamesEveryMissingPicture) {
  std::vector<std::string> pictures = EveryStartUpPicture();
  // Two pictures go, so the error must gather every missing name rather than stop at the first.
  std::erase(pictures, "Select2.png");
  std::erase(pictures, "Artistik.png");
  try {
    MakeSurfaceList(StageWith(pictures));
    FAIL() << "a folder without Select2.png made a list";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the start-up pictures are not all there: Select2.png Artistik.png");
  }
}

TEST(PngSize, ReadsTheHeaderAndRefusesOtherBytes) {
  // The PNG signature, the IHDR chunk's length and name, then width and height as big-endian
  // 32-bit numbers: 24 bytes in all.
  const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x40\0\0\0\x34", 24);
  int width = 0, height = 0;
  ASSERT_TRUE(PngSize(header, width, height));
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 52);
  // One byte short of those 24, the size cannot be read.
  EXPECT_FALSE(PngSize(header.substr(0, 23), width, height));
  EXPECT_FALSE(PngSize("\xff\xd8\xff\xe0 a JPEG, not a PNG at all", width, height));
}

TEST(CheckDistribution, ReportsAFolderWithoutArchive) {
  // A fresh scratch directory holds no archive.
  const std::vector<std::string> problems = CheckDistribution(testing_support::ScratchDir());
  EXPECT_EQ(problems, std::vector<std::string>{"game.zxc: missing, needed by start-up"});
}

TEST(CheckInterface, NamesAFileThatFailsAMissingWindowAndAMissingPicture) {
  const std::string windows =
      "<KepInterface><o c=\"TKepForm\"><p n=\"Name\">WTitle</p><p n=\"ParentName\">Screen</p>"
      "<p n=\"Picture\">Sky.jpg</p></o><o c=\"TKepForm\"><p n=\"Name\">WTitle_Logo</p>"
      "<p n=\"ParentName\">WTitle</p><p n=\"Picture\">Logo.png</p></o></KepInterface>";
  // A text the parser rejects yields only the parser's message, prefixed with the file name, and
  // no window or picture checks after it.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {windows,
       {"Starweave.li: has no window WGame", "Logo.png: missing, needed by Starweave.li"}},
      {"<KepInterface><o c=\"TKepForm\"></o></KepInterface>",
       {"Starweave.li: [TKepInterfaceEngine.CreateInterfaceObjects] Tag <o> does not has "
        "subtags!"}},
  };
  for (const auto& [text, expected] : cases) {
    const fs::path dir = testing_support::ScratchDir();
    data::FileFolder folder = data::FileFolder::CreateEmptyFolder(dir / "game.zxc");
    folder.AddFile("Starweave.li", 0, data::AsBytes(text));
    // Of the two pictures the windows name, only Logo.png is then missing.
    folder.AddFile("Sky.jpg", 0, data::AsBytes("x"));
    std::vector<std::string> problems;
    CheckInterface(folder, problems);
    EXPECT_EQ(problems, expected);
  }
}

}  // namespace
}  // namespace sw::shell
