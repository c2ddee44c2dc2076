// Decoding PNG and JPEG: the PNG test suite, damaged and oversized files, JPEG round trips.
#include "engine/media/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "picture_files.h"

namespace sw::media {
namespace {

namespace fs = std::filesystem;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::ReadBytes;

#if STARWEAVE_HAVE_PNGSUITE
const fs::path kPngSuite = fs::path(STARWEAVE_SHARED_TESTDATA) / "pngsuite" / "png";

// Sorted because directory order is unspecified; sorting keeps the order of checks and failure
// output the same from run to run.
std::vector<fs::path> SuiteFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kPngSuite)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}
#endif

// max(..., 1) keeps a picture one pixel wide or high from dividing by zero; red and green run from
// 0 to 255 across and down, and blue stays at 128.
std::vector<uint8_t> Gradient(int width, int height, uint8_t alpha) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba.insert(rgba.end(),
                  {static_cast<uint8_t>(x * 255 / std::max(width - 1, 1)),
                   static_cast<uint8_t>(y * 255 / std::max(height - 1, 1)), 128, alpha});
    }
  }
  return rgba;
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A PNG whose header claims the given size, with a correct checksum and no pixel data.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
  AppendBigEndian(chunk, width);
  AppendBigEndian(chunk, height);
  // Bit depth 8, colour type 6 (RGBA) and zero compression, filter and interlace bytes; with width
  // and height these are the 13 data bytes counted below.
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  AppendBigEndian(file, 13);
  file.insert(file.end(), chunk.begin(), chunk.end());
  // The CRC covers the chunk type and data but not the length, as PNG requires, so a decoder that
  // checks it still reads the header as valid.
  AppendBigEndian(file,
                  static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
  return file;
}

#if STARWEAVE_HAVE_PNGSUITE
TEST(PictureDecoding, EveryValidSuitePictureDecodesAndEveryDamagedOneIsRefused) {
  int valid = 0, damaged = 0;
  for (const fs::path& path : SuiteFiles()) {
    const std::string name = path.filename().string();
    const std::vector<uint8_t> bytes = ReadBytes(path);
    if (name.starts_with("x")) {
      EXPECT_THROW(DecodePng(bytes), PictureError) << name;
      ++damaged;
      continue;
    }
    const Picture picture = DecodePng(bytes);
    EXPECT_GT(picture.width, 0) << name;
    EXPECT_EQ(picture.rgba.size(), static_cast<size_t>(picture.width) * picture.height * 4) << name;
    ++valid;
  }
  // The counts show that the suite folder was found and read; an empty directory would otherwise
  // pass without checking anything.
  EXPECT_GT(valid, 100);
  EXPECT_GT(damaged, 10);
}

// The suite's 16-bit interlaced pictures show other content than their namesakes.
TEST(PictureDecoding, InterlacedPicturesEqualTheirPlainTwins) {
  int pairs = 0;
  for (const fs::path& path : SuiteFiles()) {
    const std::string name = path.filename().string();
    if (!name.starts_with("basi") || name.ends_with("16.png")) continue;
    // The twin swaps the basi prefix for basn and keeps the rest of the name.
    const fs::path twin = path.parent_path() / ("basn" + name.substr(4));
    const Picture interlaced = DecodePng(ReadBytes(path));
    const Picture plain = DecodePng(ReadBytes(twin));
    EXPECT_EQ(interlaced.rgba, plain.rgba) << name;
    ++pairs;
  }
  EXPECT_GE(pairs, 10);
}

TEST(PictureDecoding, TransparencyIsKeptWhereTheFileHasIt) {
  struct Case {
    const char* file;
    bool has_alpha;
  };
  const Case cases[] = {{"basn2c08.png", false}, {"basn0g08.png", false}, {"basn6a08.png", true},
                        {"basn4a08.png", true},  {"tbbn3p08.png", true},  {"basn3p08.png", false}};
  for (const Case& c : cases) {
    const Picture picture = DecodePng(ReadBytes(kPngSuite / c.file));
    EXPECT_EQ(picture.has_alpha, c.has_alpha) << c.file;
    // A picture flagged with alpha must have at least one pixel below 255, and one without alpha
    // must be fully opaque.
    bool all_opaque = true;
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
      all_opaque = all_opaque && picture.rgba[i] == 255;
    EXPECT_EQ(all_opaque, !c.has_alpha) << c.file;
  }
}
#endif

TEST(PictureDecoding, OwnPngKeepsItsExactPixels) {
  std::vector<uint8_t> rgba = Gradient(17, 5, 0);
  // Alpha is i x 7 cut to a byte: i = 3 gives 21, and i = 39 gives 273, which wraps to 17.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = static_cast<uint8_t>(i * 7);
  const Picture picture = DecodePng(EncodePng(17, 5, rgba, true));
  EXPECT_EQ(picture.width, 17);
  EXPECT_EQ(picture.height, 5);
  EXPECT_EQ(picture.rgba, rgba);
}

TEST(PictureDecoding, OversizedOrDamagedPngIsRefusedBeforeAllocating) {
  EXPECT_THROW(DecodePng(PngHeaderOnly(100000, 1)), PictureError);
  // 8192 x 8192 at 4 bytes per pixel would need 268435456 bytes (256 MiB) of RGBA.
  EXPECT_THROW(DecodePng(PngHeaderOnly(8192, 8192)), PictureError);
  EXPECT_THROW(DecodePng({}), PictureError);
  const std::vector<uint8_t> good = EncodePng(40, 30, Gradient(40, 30, 255), false);
  // Cut points: 7 falls inside the 8-byte signature, 33 ends just after the IHDR chunk (8 + 4 + 4
  // + 13 + 4), and size - 13 removes the 12-byte IEND chunk plus the last byte of the chunk before
  // it.
  for (size_t cut : {size_t{7}, size_t{33}, good.size() / 2, good.size() - 13}) {
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(cut));
    EXPECT_THROW(DecodePng(truncated), PictureError) << cut;
  }
}

TEST(PictureDecoding, JpegDecodesOpaqueWithColoursNearTheOriginal) {
  const std::vector<uint8_t> rgba = Gradient(32, 16, 255);
  // Even quality 100 loses some colour, hence the tolerance of 8 per colour byte, while alpha must
  // be exactly 255.
  const Picture picture = DecodeJpeg(EncodeJpeg(32, 16, rgba, 100));
  ASSERT_EQ(picture.width, 32);
  ASSERT_EQ(picture.height, 16);
  EXPECT_FALSE(picture.has_alpha);
  for (size_t i = 0; i < rgba.size(); ++i) {
    if (i % 4 == 3) {
      EXPECT_EQ(picture.rgba[i], 255);
    } else {
      EXPECT_NEAR(picture.rgba[i], rgba[i], 8) << i;
    }
  }
}

TEST(PictureDecoding, DamagedOrOversizedJpegNeverCrashes) {
  const std::vector<uint8_t> good = EncodeJpeg(24, 24, Gradient(24, 24, 255));
  EXPECT_THROW(DecodeJpeg({}), PictureError);
  EXPECT_THROW(DecodeJpeg(std::vector<uint8_t>(good.begin(), good.begin() + 20)), PictureError);
  EXPECT_THROW(DecodeJpeg(EncodePng(4, 4, Gradient(4, 4, 255), false)), PictureError);
  // A cut inside the picture data (after the start-of-scan marker) decodes what is there and
  // fills the rest.
  size_t scan = 0;
  while (scan + 1 < good.size() && !(good[scan] == 0xFF && good[scan + 1] == 0xDA)) ++scan;
  // The marker must be found with at least 20 bytes after it, so that the cut point below lies
  // inside the scan data.
  ASSERT_LT(scan + 20, good.size());
  // The cut falls halfway between the marker and the end of the file.
  const auto middle = static_cast<long>((scan + good.size()) / 2);
  const Picture cut = DecodeJpeg(std::vector<uint8_t>(good.begin(), good.begin() + middle));
  EXPECT_EQ(cut.rgba.size(), 24u * 24 * 4);
  // The frame header (SOF0) claims 60000 x 60000.
  std::vector<uint8_t> huge = good;
  for (size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      // FF C0 is followed by a 2-byte length and a 1-byte precision, so height sits at i+5..i+6
      // and width at i+7..i+8, both big-endian.
      huge[i + 5] = huge[i + 7] = 0xEA;
      huge[i + 6] = huge[i + 8] = 0x60;
      break;
    }
  }
  EXPECT_THROW(DecodeJpeg(huge), PictureError);
}

}  // namespace
}  // namespace sw::media
