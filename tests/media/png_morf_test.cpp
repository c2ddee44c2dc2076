// The picture converter between the shipped and the working form of a data folder.
#include "engine/media/png_morf.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/media/picture.h"
#include "picture_files.h"

namespace sw::media {
namespace {

namespace fs = std::filesystem;

// Each seed gives different colours and alpha; values past 255 wrap in the byte cast: seed 5 and x
// 23 give 200 + 69 = 269, stored as 13.
Picture Sprite(int width, int height, int seed) {
  Picture picture = BlankPicture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.Pixel(x, y);
      p[0] = static_cast<uint8_t>(seed * 40 + x * 3);
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>(200 - seed * 30);
      p[3] = static_cast<uint8_t>((x * 7 + y * 13 + seed) % 256);
    }
  }
  return picture;
}

std::vector<uint8_t> SpritePng(int seed) {
  return EncodePng(Sprite(24, 16, seed), PngEffort::kFastest);
}

struct Entry {
  std::string name;
  uint16_t tag;
  std::string bytes;
};

// Reads every entry in directory order with its name, tag and content as a string.
std::vector<Entry> Entries(data::FileFolder& folder) {
  std::vector<Entry> entries;
  for (int i = 0; i < folder.Count(); ++i) {
    const data::DirEntry& entry = folder.Dir()[static_cast<size_t>(i)];
    entries.push_back({entry.name, entry.kind_tag, std::string(folder.ReadFile(i).Text())});
  }
  return entries;
}

std::vector<std::string> Names(data::FileFolder& folder) {
  std::vector<std::string> names;
  for (const Entry& entry : Entries(folder)) names.push_back(entry.name);
  return names;
}

int MaxColourError(const Picture& a, const Picture& b) {
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 != 3) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  }
  return worst;
}

// The unpacked form as an artist leaves it: a full picture, a picture whose colours come in a
// JPEG of their own, an auto-image script, an old rendering of it, and plain data.
data::FileFolder ArtistFolder(const fs::path& name) {
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder(name);
  folder.AddFile("Level1.xml", 5, data::AsBytes("<Level/>"));
  folder.AddFile("Star.PNG", 0, SpritePng(1));
  folder.AddFile("Sky.jpg", 0, testing::EncodeJpeg(8, 8, std::vector<uint8_t>(256, 90)));
  folder.AddFile("Ring.PnG", 0, SpritePng(2));
  folder.AddFile("Ring.jpg", 0, EncodeJpeg(Sprite(24, 16, 3), 95));
  folder.AddFile("Glow.aim", 0,
                 data::AsBytes("<AutoImage name=\"Glow\" autosize=\"true\">\n"
                               "<AddImage name=\"Star.PNG\" left=\"0\" top=\"0\"/>\n"));
  // Tag 2 marks this as a rendering of Glow.aim; packing is expected to leave it out and unpacking
  // to rebuild it.
  folder.AddFile("Glow.pNg", 2, SpritePng(4));
  folder.AddFile("cursor.png", 3, SpritePng(5));
  return folder;
}

TEST(PngMorf, PackingThenUnpackingGivesBackAlphaExactlyAndColoursWithinJpegTolerance) {
  const fs::path dir = testing_support::ScratchDir();
  data::FileFolder artist = ArtistFolder(dir / "artist.zxc");
  PngMorf morf(90);
  data::FileFolder packed = morf.Convert(artist, dir / "packed.zxc", MorfDirection::kPack);
  // Packing splits Star.PNG into a JPEG part and a PNG part, puts an underscore into the
  // extensions of Ring.PnG and its partner while keeping their case, does the same to the script,
  // and leaves out its rendering; Sky.jpg and cursor.png keep their names.
  EXPECT_EQ(Names(packed),
            (std::vector<std::string>{"Level1.xml", "Star._JPG", "Star._PNG", "Sky.jpg",
                                      "Ring._PnG", "Ring._jpg", "Glow._aim", "cursor.png"}));
  for (const Entry& entry : Entries(packed)) {
    // Level1.xml, Sky.jpg and cursor.png keep their tags, the script gets 1, and every underscored
    // picture part gets 2.
    const uint16_t expected = entry.name == "Level1.xml"   ? 5
                              : entry.name == "Sky.jpg"    ? 0
                              : entry.name == "Glow._aim"  ? 1
                              : entry.name == "cursor.png" ? 3
                                                           : 2;
    EXPECT_EQ(entry.tag, expected) << entry.name;
  }

  data::FileFolder working = morf.Convert(packed, dir / "working.zxc", MorfDirection::kUnpack);
  // Unpacking restores the names in their packed order and appends the rebuilt rendering Glow.pNg
  // at the end, so index 4 is the script, 5 the cursor and 6 the rendering.
  EXPECT_EQ(Names(working),
            (std::vector<std::string>{"Level1.xml", "Star.PNG", "Sky.jpg", "Ring.PnG", "Glow.aim",
                                      "cursor.png", "Glow.pNg"}));
  const auto entries = Entries(working);
  EXPECT_EQ(entries[0].bytes, "<Level/>");
  EXPECT_EQ(entries[0].tag, 5);
  EXPECT_EQ(entries[4].tag, 1);
  EXPECT_EQ(entries[5].tag, 3);
  // Index 7 of the artist folder is cursor.png, so its bytes are compared unchanged.
  EXPECT_EQ(entries[5].bytes, Entries(artist)[7].bytes);  // plain pictures pass untouched

  const Picture star = DecodePng(data::AsBytes(entries[1].bytes));
  const Picture star_source = Sprite(24, 16, 1);
  for (size_t i = 3; i < star.rgba.size(); i += 4) ASSERT_EQ(star.rgba[i], star_source.rgba[i]);
  // Star's colours went through JPEG at quality 90, hence the tolerance of 24, while its alpha
  // came through the lossless mask exactly.
  EXPECT_LE(MaxColourError(star, star_source), 24);

  // A picture with a JPEG of its own keeps those colours exactly and its own alpha.
  const Picture ring = DecodePng(data::AsBytes(entries[3].bytes));
  // The expected colours come from decoding the same JPEG stored as Ring.jpg, so they must match
  // exactly, while the alpha comes from the sprite in Ring.PnG.
  const Picture ring_colours = DecodeJpeg(EncodeJpeg(Sprite(24, 16, 3), 95));
  const Picture ring_alpha = Sprite(24, 16, 2);
  for (size_t i = 0; i < ring.rgba.size(); ++i) {
    ASSERT_EQ(ring.rgba[i], i % 4 == 3 ? ring_alpha.rgba[i] : ring_colours.rgba[i]) << i;
  }
  // The auto-image is rendered again from the unpacked star (the colour of fully transparent
  // pixels aside).
  EXPECT_EQ(entries[6].tag, 2);
  const Picture glow = DecodePng(data::AsBytes(entries[6].bytes));
  ASSERT_EQ(glow.rgba.size(), star.rgba.size());
  for (size_t i = 0; i < glow.rgba.size(); i += 4) {
    // Only pixels with some alpha are compared; the script places Star.PNG at 0, 0 with autosize,
    // so the size and the visible pixels must match the unpacked star.
    if (star.rgba[i + 3] == 0) continue;
    ASSERT_TRUE(std::equal(&glow.rgba[i], &glow.rgba[i] + 4, &star.rgba[i])) << i;
  }
}

TEST(PngMorf, MissingPartnersAreNamed) {
  const fs::path dir = testing_support::ScratchDir();
  const struct {
    const char* entry;
    MorfDirection direction;
    const char* message;
  } cases[] = {
      {"b._PNG", MorfDirection::kUnpack, "File b._JPG does not exist!"},
      {"c._PnG", MorfDirection::kUnpack, "File c._jpg does not exist!"},
      {"d.PnG", MorfDirection::kPack, "File d.jpg does not exist!"},
  };
  for (const auto& c : cases) {
    data::FileFolder folder = data::FileFolder::CreateEmptyFolder(dir / "in.zxc");
    folder.AddFile("a.xml", 0, data::AsBytes("x"));
    folder.AddFile(c.entry, 2, SpritePng(1));
    try {
      PngMorf(90).Convert(folder, dir / "out.zxc", c.direction);
      ADD_FAILURE() << c.entry << " converted without its partner";
    } catch (const MorfError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(PngMorf, ADamagedPictureWritesNothing) {
  const fs::path dir = testing_support::ScratchDir();
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder(dir / "in.zxc");
  folder.AddFile("a._JPG", 2, data::AsBytes("not a jpeg"));
  folder.AddFile("a._PNG", 2, SpritePng(1));
  // Saved first, because MorfFolder takes the source as a path on disk rather than this object.
  folder.SaveFolder();
  for (const int threads : {1, 2}) {
    PngMorf morf(90);
    // A single thread and two threads must fail the same way.
    morf.SetThreads(threads);
    try {
      morf.MorfFolder(dir / "in.zxc", dir / "out.zxc", MorfDirection::kUnpack);
      ADD_FAILURE() << "a damaged picture was converted";
    } catch (const MorfError& error) {
      // rfind with position 0 can only match at the start, so this checks that the message begins
      // with that text.
      EXPECT_EQ(std::string(error.what()).rfind("Picture a._PNG is damaged: JPEG", 0), 0u)
          << error.what();
    }
    // Only in.zxc may be left in the scratch directory: a failed conversion must not leave out.zxc
    // or any other file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
}

TEST(PngMorf, TwoThreadsWriteTheSameBytesAsOne) {
  const fs::path dir = testing_support::ScratchDir();
  data::FileFolder artist = ArtistFolder(dir / "artist.zxc");
  // Twelve extra sprites, S0 to S11, give the run more pictures than ArtistFolder alone.
  for (int i = 0; i < 12; ++i) {
    std::string name = "S";
    name += std::to_string(i);
    name += ".PNG";
    artist.AddFile(name, 0, SpritePng(i));
  }
  artist.SaveFolder();
  std::string written[2];
  for (const int threads : {1, 2}) {
    PngMorf morf(80);
    morf.SetThreads(threads);
    const fs::path packed = dir / ("packed" + std::to_string(threads));
    const fs::path working = dir / ("working" + std::to_string(threads));
    morf.MorfFolder(dir / "artist.zxc", packed, MorfDirection::kPack);
    morf.MorfFolder(packed, working, MorfDirection::kUnpack);
    // The whole working file is compared, so both runs must write the same entries in the same
    // order with the same bytes.
    const std::vector<uint8_t> bytes = testing::ReadBytes(working);
    written[threads - 1].assign(bytes.begin(), bytes.end());
  }
  EXPECT_EQ(written[0], written[1]);
}

TEST(PngMorf, ProgressIsReportedBeforeEachEntryWithFourDigits) {
  const fs::path dir = testing_support::ScratchDir();
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder(dir / "in.zxc");
  for (const char* name : {"a", "b", "c", "d"}) folder.AddFile(name, 0, data::AsBytes(name));
  PngMorf morf(90);
  std::vector<std::string> texts;
  std::vector<int> percents;
  morf.SetOnProgress([&](const std::string& text, int percent) {
    texts.push_back(text);
    percents.push_back(percent);
  });
  morf.Convert(folder, dir / "out.zxc", MorfDirection::kUnpack);
  // Entry i of n reports i / (n - 1) x 100. For four entries, 1/3 shows as 33.33 in the text, with
  // two decimals and trailing zeros dropped, and the integer percent cuts 33.33 and 66.67 down to
  // 33 and 66.
  EXPECT_EQ(texts, (std::vector<std::string>{"Done: 0% ( a)", "Done: 33.33% ( b)",
                                             "Done: 66.67% ( c)", "Done: 100% ( d)"}));
  EXPECT_EQ(percents, (std::vector<int>{0, 33, 66, 100}));
}

TEST(PngMorf, QualityIsHeldToItsRange) {
  // Quality is clamped to 0..100 when the converter is built.
  EXPECT_EQ(PngMorf(-5).Quality(), 0);
  EXPECT_EQ(PngMorf(90).Quality(), 90);
  EXPECT_EQ(PngMorf(300).Quality(), 100);
}

TEST(PngMorf, FolderListSkipsWhatExistsAndNamesWhatIsMissing) {
  const fs::path dir = testing_support::ScratchDir();
  data::FileFolder folder = ArtistFolder(dir / "artist.zxc");
  folder.SaveFolder();
  PngMorf morf(90);
  const fs::path dest = dir / "deep" / "er" / "packed.zxc";
  // Each line gives a source and a destination as quoted Source= and Dest= values.
  morf.Lines().push_back("Source=\"" + (dir / "artist.zxc").string() + "\" Dest=\"" +
                         dest.string() + "\"");
  morf.MorfFolders(MorfDirection::kPack);
  // The destination two directories deep is created and holds all 8 packed entries.
  EXPECT_EQ(data::FileFolder::OpenFolder(dest).Count(), 8);

  // The second time the destination exists: nothing is converted.
  testing::WriteBytes(dest, {1, 2, 3});
  morf.MorfFolders(MorfDirection::kPack);
  EXPECT_EQ(testing::ReadBytes(dest), (std::vector<uint8_t>{1, 2, 3}));

  morf.Lines().assign(1, "Source=\"" + (dir / "none.zxc").string() + "\" Dest=\"" +
                             (dir / "x.zxc").string() + "\"");
  try {
    morf.MorfFolders(MorfDirection::kPack);
    ADD_FAILURE() << "a missing source was not reported";
  } catch (const MorfError& error) {
    // A missing source stops the run with an error naming its path, and no destination file is
    // created.
    EXPECT_EQ(error.what(), "Can not find file " + (dir / "none.zxc").string() + "!");
  }
  EXPECT_FALSE(fs::exists(dir / "x.zxc"));
}

}  // namespace
}  // namespace sw::media
