// The surface list: names, loading from files and the archive, masks, the rebuild after a
// display change, and the surfaces log.
#include "engine/media/surf_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/resource_list.h"
#include "engine/media/picture_list.h"
#include "picture_files.h"
#include "surface_fixture.h"

namespace sw::media {
namespace {

namespace fs = std::filesystem;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::Filled;
using testing::GetImage;
using testing::PutImage;

using Entries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// A picture whose pixels tell where they are: red = 10 x, green = 20 y, blue 77, alpha by x.
std::vector<uint8_t> Tell(int width, int height) {
  // Rows of RGBA bytes, four per pixel, top row first. The first column is fully clear, so pixel
  // (4, 2) is red 40, green 40, blue 77, alpha 251.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba.insert(rgba.end(), {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(20 * y), 77,
                               static_cast<uint8_t>(x == 0 ? 0 : 255 - x)});
    }
  }
  return rgba;
}

class SurfEngineTest : public ::testing::Test {
 protected:
  // log_ is declared before engine_, so it is built first and the writer handed to the engine
  // refers to a live list. The engine works in 32-bit XRGB at 800 by 600.
  SurfEngineTest() : engine_(platform::PixelFormat::kXrgb8888, 800, 600, testing::KeepLines(log_)) {
    // Each test gets its own folder named after it, emptied first so files from an earlier run
    // cannot be found.
    dir_ = fs::path(::testing::TempDir()) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  data::FileFolder MakeFolder(const Entries& entries) {
    // The archive is saved and then opened again from disk, so tests read the entries back as
    // stored.
    data::FileFolder folder = data::FileFolder::CreateEmptyFolder(dir_ / "game.zxc");
    for (const auto& [name, bytes] : entries) folder.AddFile(name, 2, bytes);
    folder.SaveFolder();
    return data::FileFolder::OpenFolder(dir_ / "game.zxc");
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Surface& surface : engine_.Surfaces()) names.push_back(surface.name);
    return names;
  }

  // A line matches only when its file name equals file exactly and its text contains part. By
  // default only lines written with an empty file name are searched.
  bool Logged(const std::string& part, const std::string& file = "") const {
    for (const auto& [text, name] : log_) {
      if (name == file && text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  testing::LogLines log_;
  SurfaceEngine engine_;
  fs::path dir_;
};

TEST(PixelLayout, NamesTheChannelsFromTheLowestBitsUp) {
  // Names read the channels from the lowest bits up, so 32-bit XRGB with blue in the low byte is
  // B8G8R8, and masks with red at 0x001F put R first.
  EXPECT_EQ(PixelLayout::For(platform::PixelFormat::kXrgb8888).name, "B8G8R8");
  EXPECT_EQ(PixelLayout::For(platform::PixelFormat::kRgb565).name, "B5G6R5");
  EXPECT_EQ(PixelLayout::FromMasks(16, 0x7C00, 0x03E0, 0x001F).name, "B5G5R5");
  EXPECT_EQ(PixelLayout::FromMasks(16, 0x001F, 0x07E0, 0xF800).name, "R5G6B5");
  const PixelLayout wide = PixelLayout::For(platform::PixelFormat::kXrgb8888);
  // The colour holds red in its low byte, so 0x123456 is red 0x56, green 0x34 and blue 0x12.
  // Packing moves red to bits 16..23, which gives 0x563412.
  EXPECT_EQ(wide.PackColour(0x123456), 0x563412u);
  // Each channel keeps its top bits: red 255 gives 31 << 11 = 0xF800, green 255 gives 63 << 5 =
  // 0x07E0, and blue 0 adds nothing.
  EXPECT_EQ(PixelLayout::For(platform::PixelFormat::kRgb565).Pack(255, 255, 0), 0xFFE0u);
}

TEST_F(SurfEngineTest, NamesDifferingInCaseAreTwoSurfacesAndUnknownNamesGiveNothing) {
  engine_.CreateEmptySurface("Cursor.png", 3, 4);
  engine_.CreateEmptySurface("cursor.png", 5, 6);
  // Lookup compares names with case, so both surfaces stay and the all-capitals name finds
  // neither.
  EXPECT_EQ(engine_.IndexOfSurface("Cursor.png"), 0);
  EXPECT_EQ(engine_.IndexOfSurface("cursor.png"), 1);
  EXPECT_EQ(engine_.IndexOfSurface("CURSOR.PNG"), -1);
  EXPECT_EQ(engine_.GetSurfaceRect("cursor.png"), (core::Rect{0, 0, 5, 6}));
  // A missing surface gives an empty rectangle and a view with no pixels rather than an error.
  EXPECT_EQ(engine_.GetSurfaceRect("missing"), core::Rect{});
  EXPECT_EQ(engine_.View("missing").pixels, nullptr);
  // Drawing with unknown names changes nothing and does not fail.
  engine_.DrawWithAlphaChannel("missing", "Cursor.png", 0, 0, 255);
  engine_.FillRectAlpha("missing", {0, 0, 5, 5}, 0, 255);
}

TEST_F(SurfEngineTest, WorkSurfacesCoverTheScreenAndTheLightLayerIsOpaque) {
  engine_.CreateWorkSurfaces();
  EXPECT_EQ(Names(), (std::vector<std::string>{"MemorySurface", "MemoryBuferAdd",
                                               "MemoryBuferAddLight", "Background"}));
  for (const Surface& surface : engine_.Surfaces()) {
    EXPECT_EQ(engine_.GetSurfaceRect(surface.name), (core::Rect{0, 0, 800, 600}));
    EXPECT_EQ(surface.HasMask(), surface.name == "MemoryBuferAddLight");
  }
  const auto& light = engine_.FindSurface("MemoryBuferAddLight")->alpha;
  EXPECT_TRUE(std::all_of(light.begin(), light.end(), [](uint8_t m) { return m == 255; }));
  const platform::FrameView frame = engine_.View("MemorySurface");
  EXPECT_EQ(frame.width, 800);
  // Pitch is bytes per row: 800 pixels times 4 bytes is 3200.
  EXPECT_EQ(frame.pitch, 3200);
  EXPECT_EQ(frame.format, platform::PixelFormat::kXrgb8888);
}

TEST_F(SurfEngineTest, DeletingASurfaceMovesTheLaterOnesDown) {
  for (const char* name : {"a", "b", "c"}) engine_.CreateEmptySurface(name, 2, 2);
  engine_.DeleteSurface("b");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(engine_.IndexOfSurface("c"), 1);
}

TEST_F(SurfEngineTest, ASurfaceThatCannotBeMadeIsLoggedAndRaised) {
  for (auto [width, height] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{9000, 10}}) {
    try {
      engine_.CreateEmptySurface("bad", width, height);
      ADD_FAILURE() << width << " x " << height;
    } catch (const SurfEngineError& error) {
      EXPECT_STREQ(error.what(), "Exception Error in TSurfEngine.CreateSurface.");
    }
  }
  // The failure also goes to the lines with no file name, and none of the three attempts leaves a
  // surface behind.
  EXPECT_TRUE(Logged("Exception Error in TSurfEngine.CreateSurface."));
  EXPECT_TRUE(engine_.Surfaces().empty());
}

TEST_F(SurfEngineTest, PngKeepsItsAlphaAndAPngWithoutAlphaIsOpaque) {
  testing::WriteBytes(dir_ / "tell.png", EncodePng(6, 3, Tell(6, 3), true));
  testing::WriteBytes(dir_ / "plain.png", EncodePng(6, 3, Tell(6, 3), false));
  ASSERT_TRUE(engine_.LoadPNGFromFile("tell", dir_, "tell.png"));
  ASSERT_TRUE(engine_.LoadPNGFromFile("plain", dir_, "plain.png"));
  const Surface& tell = *engine_.FindSurface("tell");
  EXPECT_EQ(tell.file_name, "tell.png");
  // With a mask, alpha_pitch is one byte per pixel of a row, here the width 6.
  EXPECT_EQ(tell.alpha_pitch, 6);
  const auto image = GetImage(engine_, "tell");
  // Pixel (4, 2) of Tell packs into XRGB as red << 16 | green << 8 | blue. Its mask, 251, is 255 -
  // 4.
  EXPECT_EQ(image.At(4, 2), (40u << 16) | (40u << 8) | 77u);
  EXPECT_EQ(image.MaskAt(0, 1), 0);
  EXPECT_EQ(image.MaskAt(4, 1), 251);
  const auto plain = GetImage(engine_, "plain");
  // A PNG without alpha still gets a mask, filled with 255.
  EXPECT_TRUE(plain.has_mask);
  EXPECT_TRUE(
      std::all_of(plain.mask.begin(), plain.mask.end(), [](uint8_t m) { return m == 255; }));
  // Opaque all over: drawn at full alpha it is an exact copy.
  PutImage(engine_, "screen", Filled(10, 10, 0x11111111, std::nullopt));
  engine_.DrawWithAlphaChannel("plain", "screen", 1, 1, 255);
  // Pixel (4, 2) of plain lands at (5, 3) because plain is drawn at (1, 1). The destination's top
  // byte 0x11 stays, and only the colour bytes are replaced.
  EXPECT_EQ(GetImage(engine_, "screen").At(5, 3), 0x11000000u | plain.At(4, 2));
}

TEST_F(SurfEngineTest, SixteenBitSurfacesNarrowEachChannel) {
  SurfaceEngine engine(platform::PixelFormat::kRgb565, 800, 600, testing::KeepLines(log_));
  testing::WriteBytes(dir_ / "tell.png", EncodePng(6, 3, Tell(6, 3), true));
  ASSERT_TRUE(engine.LoadPNGFromFile("tell", dir_, "tell.png"));
  EXPECT_EQ(engine.PixelFormatName(), "B5G6R5");
  // Tell's pixel (5, 2) is red 50, green 40, blue 77. 5-6-5 keeps the top bits: 50 >> 3 = 6, 40 >>
  // 2 = 10, 77 >> 3 = 9.
  EXPECT_EQ(GetImage(engine, "tell").At(5, 2), ((50u >> 3) << 11) | ((40u >> 2) << 5) | (77u >> 3));
}

TEST_F(SurfEngineTest, JpegHasNoMaskUntilOneIsSet) {
  testing::WriteBytes(dir_ / "photo.jpg", EncodeJpeg(8, 8, std::vector<uint8_t>(256, 200), 100));
  ASSERT_TRUE(engine_.LoadJPGFromFile("photo.jpg", dir_, "photo.jpg"));
  // A JPEG gets no mask, which alpha_pitch -1 shows, and FillAlphaChannel leaves such a surface
  // without one.
  EXPECT_EQ(engine_.FindSurface("photo.jpg")->alpha_pitch, -1);
  engine_.FillAlphaChannel("photo.jpg", 10);
  EXPECT_FALSE(engine_.FindSurface("photo.jpg")->HasMask());

  PutImage(engine_, "screen", Filled(10, 10, 0, std::nullopt));
  engine_.DrawWithAlphaChannel("photo.jpg", "screen", 0, 0, 128);
  // The test takes this result as the picture's own colour, to compare with the masked draw below.
  const uint32_t copied = GetImage(engine_, "screen").At(2, 2);
  engine_.SetAlphaChannel("photo.jpg", 255);
  EXPECT_EQ(engine_.FindSurface("photo.jpg")->alpha_pitch, 8);
  PutImage(engine_, "screen2", Filled(10, 10, 0, std::nullopt));
  engine_.DrawWithAlphaChannel("photo.jpg", "screen2", 0, 0, 128);
  // Through the alpha path now: half of the picture over black.
  const uint32_t blended = GetImage(engine_, "screen2").At(2, 2);
  // With mask 255 and alpha 128 the weight is (255 * 128) >> 8 = 127. A channel of 200 over black
  // would give (127 * 200) >> 8 = 99.
  EXPECT_EQ(blended & 0xFF, (((255 * 128) >> 8) * (copied & 0xFF)) >> 8);
  engine_.FillAlphaChannel("photo.jpg", 7);
  // Once a mask exists, FillAlphaChannel does fill it. Index 63 is the last byte of the 8 by 8
  // mask.
  EXPECT_EQ(engine_.FindSurface("photo.jpg")->alpha[63], 7);
}

TEST_F(SurfEngineTest, APictureThatFailsToDecodeIsLoggedAndSkipped) {
  testing::WriteBytes(dir_ / "bad.png", {1, 2, 3, 4});
  testing::WriteBytes(dir_ / "bad.jpg", {0xFF, 0xD8, 0xFF});
  // Bad bytes, a truncated JPEG and a missing file each return false and add no surface.
  EXPECT_FALSE(engine_.LoadPNGFromFile("bad", dir_, "bad.png"));
  EXPECT_FALSE(engine_.LoadJPGFromFile("bad", dir_, "bad.jpg"));
  EXPECT_FALSE(engine_.LoadPNGFromFile("gone", dir_, "gone.png"));
  EXPECT_TRUE(engine_.Surfaces().empty());
  EXPECT_TRUE(Logged("[TSurfEngine.LoadPNGFromFile] Picture bad.png skipped"));
  EXPECT_TRUE(Logged("[TSurfEngine.LoadJPGFromFile] Picture bad.jpg skipped"));
  EXPECT_TRUE(Logged("gone.png"));
}

TEST_F(SurfEngineTest, LoosePicturesLoadUnderTheirLoweredNames) {
  testing::WriteBytes(dir_ / "Cursor.PNG", EncodePng(2, 2, Tell(2, 2), true));
  testing::WriteBytes(dir_ / "Map.jpg", EncodeJpeg(4, 4, std::vector<uint8_t>(64, 9)));
  testing::WriteBytes(dir_ / "notes.txt", {1});
  testing::WriteBytes(dir_ / "broken.png", {1});
  engine_.LoadLoosePictures(dir_);
  // Surface names are lowered while file_name keeps the case on disk. notes.txt adds no surface,
  // and broken.png is logged.
  EXPECT_EQ(Names(), (std::vector<std::string>{"cursor.png", "map.jpg"}));
  EXPECT_EQ(engine_.FindSurface("cursor.png")->file_name, "Cursor.PNG");
  EXPECT_TRUE(engine_.FindSurface("cursor.png")->HasMask());
  EXPECT_FALSE(engine_.FindSurface("map.jpg")->HasMask());
  EXPECT_TRUE(Logged("broken.png"));
}

TEST_F(SurfEngineTest, PicturesLoadFromTheArchiveAndAMissingEntryChangesNothing) {
  data::FileFolder folder = MakeFolder({{"Star.png", EncodePng(3, 2, Tell(3, 2), true)},
                                        {"sky.jpg", EncodeJpeg(4, 4, std::vector<uint8_t>(64, 50))},
                                        {"junk.png", {9, 9, 9}}});
  // Archive names match without case, so STAR.PNG finds Star.png. The surface takes the name
  // passed in, star.
  EXPECT_TRUE(engine_.LoadPNGFromFolder(folder, "star", "STAR.PNG"));
  EXPECT_TRUE(engine_.LoadJPGFromFolder(folder, "sky", "sky.jpg"));
  // An absent entry returns false without a log line, unlike junk bytes, which are logged.
  EXPECT_FALSE(engine_.LoadPNGFromFolder(folder, "none", "none.png"));
  EXPECT_FALSE(engine_.LoadPNGFromFolder(folder, "junk", "junk.png"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"star", "sky"}));
  EXPECT_EQ(GetImage(engine_, "star").At(2, 1), (20u << 16) | (20u << 8) | 77u);
  EXPECT_FALSE(Logged("none.png"));
  EXPECT_TRUE(Logged("[TSurfEngine.LoadPNGFromFolder] Picture junk.png skipped"));
}

TEST_F(SurfEngineTest, PictureListLoadsEachNewNameOnceAndReportsProgress) {
  data::FileFolder folder = MakeFolder({{"surfaces.dat", {}},
                                        {"a.png", EncodePng(2, 2, Tell(2, 2), true)},
                                        {"b.jpg", EncodeJpeg(2, 2, std::vector<uint8_t>(16, 1))}});
  const std::string list = " a.png \r\nb.jpg\r\n\r\nmissing.png\r\na.png";
  data::FileFolder with_list =
      MakeFolder({{"surfaces.dat", std::vector<uint8_t>(list.begin(), list.end())},
                  {"a.png", EncodePng(2, 2, Tell(2, 2), true)},
                  {"b.jpg", EncodeJpeg(2, 2, std::vector<uint8_t>(16, 1))}});
  // Each line is trimmed of spaces and blank lines are dropped. Names that repeat or have no entry
  // are kept.
  const std::vector<std::string> names = ReadPictureList(with_list);
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.jpg", "missing.png", "a.png"}));
  EXPECT_TRUE(ReadPictureList(with_list, "other.dat").empty());

  std::vector<int> progress;
  engine_.SetOnProgress([&](int percent) { progress.push_back(percent); });
  // Only names that have an entry are loaded, and the repeated a.png is not loaded twice. Progress
  // moves a quarter for each of the four listed names, missing and repeated ones included.
  EXPECT_EQ(engine_.LoadPictures(with_list, names), (std::vector<std::string>{"a.png", "b.jpg"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.png", "b.jpg"}));
  EXPECT_TRUE(engine_.FindSurface("a.png")->HasMask());
  EXPECT_FALSE(engine_.FindSurface("b.jpg")->HasMask());
  EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
}

TEST_F(SurfEngineTest, ReinitRebuildsReleasedSurfacesPriorityNamesFirst) {
  data::FileFolder folder = MakeFolder({{"KepUnicode.png", EncodePng(4, 2, Tell(4, 2), true)},
                                        {"map.jpg", EncodeJpeg(4, 4, std::vector<uint8_t>(64, 90))},
                                        {"star.png", EncodePng(3, 3, Tell(3, 3), true)}});
  testing::WriteBytes(dir_ / "Cursor.png", EncodePng(2, 2, Tell(2, 2), true));
  engine_.CreateEmptySurface("MemorySurface", 800, 600);
  engine_.LoadPNGFromFolder(folder, "KepUnicode.png", "KepUnicode.png");
  engine_.LoadJPGFromFolder(folder, "map.jpg", "map.jpg");
  engine_.LoadPNGFromFile("cursor.png", dir_, "Cursor.png");
  engine_.LoadPNGFromFolder(folder, "star.png", "star.png");
  engine_.CreateEmptySurface("Background", 30, 20);
  for (int i = 0; i < 30; ++i) engine_.CreateEmptySurface("work" + std::to_string(i), 2, 2);
  const auto star = GetImage(engine_, "star.png");

  // The pixels of star.png and of MemorySurface are released here, while the records stay in
  // place.
  engine_.Reinitialize(platform::PixelFormat::kXrgb8888);
  EXPECT_FALSE(engine_.FindSurface("star.png")->HasPixels());
  // A released surface draws nothing and shows nothing.
  engine_.DrawWithAlphaChannel("star.png", "MemorySurface", 0, 0, 255);
  EXPECT_EQ(engine_.View("MemorySurface").pixels, nullptr);

  std::vector<int> progress;
  engine_.SetOnProgress([&](int percent) { progress.push_back(percent); });
  // The priority string is split on runs of spaces. Named surfaces move to the front in that
  // order, a name with no surface is skipped, and the rest keep their order.
  engine_.ReinitSurfaces(folder, dir_, "KepUnicode.png  cursor.png nothing.png");

  std::vector<std::string> expected = {"KepUnicode.png", "cursor.png", "MemorySurface",
                                       "map.jpg",        "star.png",   "Background"};
  for (int i = 0; i < 30; ++i) expected.push_back("work" + std::to_string(i));
  EXPECT_EQ(Names(), expected);
  for (const Surface& surface : engine_.Surfaces())
    EXPECT_TRUE(surface.HasPixels()) << surface.name;
  // Pictures are loaded again from where they came from, so star.png matches its pixels from
  // before. Empty surfaces such as Background keep their size.
  EXPECT_EQ(GetImage(engine_, "star.png"), star);
  EXPECT_EQ(engine_.GetSurfaceRect("Background"), (core::Rect{0, 0, 30, 20}));
  EXPECT_FALSE(engine_.FindSurface("map.jpg")->HasMask());
  EXPECT_EQ(engine_.FindSurface("cursor.png")->file_name, "Cursor.png");
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // 36 records: step 35 / 20 = 1, so every round after the first reports.
  EXPECT_EQ(progress.size(), 35u);
  EXPECT_EQ(progress.front(), 3);
  EXPECT_EQ(progress.back(), 100);
}

TEST_F(SurfEngineTest, ReinitInANewFormatRebuildsEveryPictureInIt) {
  data::FileFolder folder = MakeFolder({{"star.png", EncodePng(3, 3, Tell(3, 3), true)}});
  engine_.LoadPNGFromFolder(folder, "star.png", "star.png");
  engine_.CreateEmptySurface("MemorySurface", 800, 600);
  engine_.Reinitialize(platform::PixelFormat::kRgb565);
  engine_.ReinitSurfaces(folder, dir_, "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"star.png", "MemorySurface"}));
  EXPECT_EQ(engine_.PixelFormatName(), "B5G6R5");
  // In 5-6-5 each pixel takes 2 bytes, so 800 pixels make a pitch of 1600.
  EXPECT_EQ(engine_.FindSurface("MemorySurface")->pitch, 1600);
  // Tell's pixel (2, 1), red 20, green 20, blue 77, becomes 2 << 11 | 5 << 5 | 9.
  EXPECT_EQ(GetImage(engine_, "star.png").At(2, 1),
            ((20u >> 3) << 11) | ((20u >> 2) << 5) | (77u >> 3));
}

TEST_F(SurfEngineTest, SurfacesLogListsEverySurfaceAndTheTotal) {
  engine_.CreateEmptySurface("MemorySurface", 800, 600);
  testing::WriteBytes(dir_ / "a.png", EncodePng(3, 2, Tell(3, 2), true));
  engine_.LoadPNGFromFile("a", dir_, "a.png");
  engine_.WriteSurfacesLog();
  // Each line gives name, file name and pixel bytes, and MemorySurface's empty file name leaves
  // two spaces. 800 * 600 * 4 = 1920000, and a is 3 * 2 * 4 = 24 without its 6 mask bytes, so the
  // total is 1920024.
  const testing::LogLines expected = {{"MemorySurface  1920000", "CurrentSurfaces.log"},
                                      {"a a.png 24", "CurrentSurfaces.log"},
                                      {"Total surfaces size: 1920024", "CurrentSurfaces.log"}};
  // log_ must hold exactly these lines, so loading a.png wrote nothing else to it.
  EXPECT_EQ(log_, expected);
}

TEST_F(SurfEngineTest, CopyWithinOneSurfaceMovesRowsDownIntact) {
  reference::Image rows = Filled(4, 6, 0, std::nullopt);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 4; ++x) rows.At(x, y) = static_cast<uint32_t>(y * 16 + x);
  }
  PutImage(engine_, "strip", rows);
  // Source and destination overlap: rows 0..3 go to rows 2..5, so row 2 is written while it is
  // still to be read. The test shows each row arrives as it was. Column 3 would land at x 4, past
  // the 4-pixel width, so only x 0..2 are checked.
  engine_.DrawSurface("strip", "strip", core::Rect{0, 0, 4, 4}, 1, 2);
  const auto moved = GetImage(engine_, "strip");
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(moved.At(x + 1, y + 2), rows.At(x, y)) << x << "," << y;
  }
  // Whole rows move as one block.
  PutImage(engine_, "strip2", rows);
  engine_.DrawSurface("strip2", "strip2", core::Rect{0, 0, 4, 4}, 0, 2);
  const auto block = GetImage(engine_, "strip2");
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(block.At(x, y + 2), rows.At(x, y)) << x << "," << y;
  }
  // Row 1 lies above the destination and stays as it was.
  EXPECT_EQ(block.At(3, 1), rows.At(3, 1));
}

TEST_F(SurfEngineTest, ResourceListKeepsTheFoldersItOpened) {
  MakeFolder({{"a.png", EncodePng(2, 2, Tell(2, 2), true)}});
  data::ResourceList resources;
  // AddFolder returns the opened folder, and IndexOfFile matches A.PNG to a.png without case.
  EXPECT_EQ(resources.AddFolder(dir_ / "game.zxc").IndexOfFile("A.PNG"), 0);
  EXPECT_EQ(resources.Folders().size(), 1u);
  EXPECT_THROW(resources.AddFolder(dir_ / "missing.zxc"), std::exception);
}

}  // namespace
}  // namespace sw::media
