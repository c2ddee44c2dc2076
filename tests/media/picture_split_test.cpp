// The picture encoders and the packed form of a picture: JPEG colours plus a grey PNG mask.
#include "engine/media/picture_split.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/media/picture.h"
#include "picture_files.h"

namespace sw::media {
namespace {

// Smooth colours (JPEG-friendly) under an alpha that takes every value.
Picture Gradient(int width, int height) {
  // Needs width and height of at least 2, since x and y are scaled by width - 1 and height - 1:
  // the last column gets red 255 and the last row green 255.
  Picture picture = BlankPicture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.Pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
      p[1] = static_cast<uint8_t>(y * 255 / (height - 1));
      p[2] = 128;
      // Alpha is the pixel's index modulo 256, so any picture of 256 or more pixels holds every
      // alpha value; 37 x 11 gives 407 pixels.
      p[3] = static_cast<uint8_t>((x + y * width) % 256);
    }
  }
  return picture;
}

// Compares only colour bytes, skipping every fourth (alpha) byte, and reads b at every index of a.
int MaxColourError(const Picture& a, const Picture& b) {
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 != 3) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  }
  return worst;
}

TEST(PictureEncoding, PngKeepsEveryByteInEveryColourTypeAndEffort) {
  const Picture picture = Gradient(37, 11);
  for (const PngEffort effort : {PngEffort::kSmallest, PngEffort::kFastest}) {
    // PNG is lossless, so decoding must return the exact bytes for both efforts, for the RGBA
    // picture and for a grey picture built from its alpha bytes.
    EXPECT_EQ(DecodePng(EncodePng(picture, effort)).rgba, picture.rgba);
    GreyPicture grey{37, 11, {}};
    for (size_t i = 0; i < picture.rgba.size(); i += 4) grey.grey.push_back(picture.rgba[i + 3]);
    EXPECT_EQ(DecodePngGrey(EncodePng(grey, effort)).grey, grey.grey);
  }
}

TEST(PictureEncoding, JpegQualityTradesSizeForColour) {
  const Picture picture = Gradient(64, 64);
  const auto low = EncodeJpeg(picture, 20);
  const auto high = EncodeJpeg(picture, 95);
  EXPECT_LT(low.size(), high.size());
  const Picture decoded = DecodeJpeg(high);
  EXPECT_LE(MaxColourError(decoded, picture), 8);
  EXPECT_THROW(EncodeJpeg(picture, 101), PictureError);
  EXPECT_THROW(EncodeJpeg(Picture{}, 90), PictureError);
}

TEST(PictureSplit, SplitThenJoinGivesBackAlphaExactlyAndColoursClosely) {
  const Picture picture = Gradient(40, 24);
  const SplitPicture split = SplitPNG(EncodePng(picture, PngEffort::kFastest), 90);
  // The mask is a grey PNG (colour type 0 at byte 25 of the header).
  ASSERT_GT(split.mask.size(), 26u);
  // The offset is 8 signature bytes, 4 length bytes, 4 for IHDR, 4 for width, 4 for height and 1
  // for bit depth, which puts the colour type at byte 25.
  EXPECT_EQ(split.mask[25], 0);
  const Picture joined = DecodePng(JoinJPGMask(split.jpeg, split.mask));
  ASSERT_EQ(joined.width, 40);
  // Alpha travels in the lossless mask and must match byte for byte, while colours pass through
  // JPEG at quality 90 and may drift by up to 10.
  for (size_t i = 3; i < joined.rgba.size(); i += 4) ASSERT_EQ(joined.rgba[i], picture.rgba[i]);
  EXPECT_LE(MaxColourError(joined, picture), 10);

  // The same from a PNG colour part: the colours come through exactly.
  const Picture from_png =
      DecodePng(JoinPNGMask(EncodePng(Gradient(40, 24), PngEffort::kFastest), split.mask));
  EXPECT_EQ(from_png.rgba, picture.rgba);
}

TEST(PictureSplit, QualityOf255OrMoreMeansTheUsualNinety) {
  const auto png = EncodePng(Gradient(16, 16), PngEffort::kFastest);
  // Qualities of 255 and 1000 must give the same JPEG bytes as 90, while 50 gives different bytes,
  // showing that qualities below that limit are used as given.
  EXPECT_EQ(SplitPNG(png, 255).jpeg, SplitPNG(png, 90).jpeg);
  EXPECT_EQ(SplitPNG(png, 1000).jpeg, SplitPNG(png, 90).jpeg);
  EXPECT_NE(SplitPNG(png, 50).jpeg, SplitPNG(png, 90).jpeg);
}

TEST(PictureSplit, TransparencyWithoutAnAlphaChannelIsKept) {
  // An opaque picture must not come back invisible, and a palette picture's transparent
  // entries must stay transparent.
  std::vector<uint8_t> rgba(4 * 4 * 4, 255);
  // A PNG written without alpha must give a mask of 16 fully opaque bytes, one per pixel of the 4
  // x 4 picture.
  const auto opaque = SplitPNG(testing::EncodePng(4, 4, rgba, false), 90);
  EXPECT_EQ(DecodePngGrey(opaque.mask).grey, std::vector<uint8_t>(16, 255));

  const std::vector<uint8_t> palette_png = testing::ReadBytes(
      std::filesystem::path(STARWEAVE_SHARED_TESTDATA) / "pngsuite" / "png" / "tbbn3p08.png");
  const Picture original = DecodePng(palette_png);
  const GreyPicture mask = DecodePngGrey(SplitPNG(palette_png, 90).mask);
  ASSERT_EQ(mask.grey.size(), original.rgba.size() / 4);
  // The mask must match the decoded alpha pixel for pixel and hold at least one fully transparent
  // pixel.
  for (size_t i = 0; i < mask.grey.size(); ++i) ASSERT_EQ(mask.grey[i], original.rgba[i * 4 + 3]);
  EXPECT_NE(std::count(mask.grey.begin(), mask.grey.end(), 0), 0);
}

TEST(PictureSplit, PartsThatDoNotFitAreRefused) {
  const SplitPicture a = SplitPNG(EncodePng(Gradient(8, 8), PngEffort::kFastest), 90);
  const SplitPicture b = SplitPNG(EncodePng(Gradient(8, 9), PngEffort::kFastest), 90);
  try {
    JoinJPGMask(a.jpeg, b.mask);
    ADD_FAILURE() << "a mask of another size was joined";
  } catch (const PictureError& error) {
    EXPECT_STREQ(error.what(), "[TPNGMorf.JoinJPGMask] The mask is 8 x 9, the picture 8 x 8");
  }
  std::vector<uint8_t> damaged = a.jpeg;
  // A JPEG cut to a third of its length and a three-byte mask must also be refused rather than
  // joined.
  damaged.resize(damaged.size() / 3);
  EXPECT_THROW(JoinJPGMask(damaged, a.mask), PictureError);
  EXPECT_THROW(JoinJPGMask(a.jpeg, std::vector<uint8_t>{1, 2, 3}), PictureError);
}

}  // namespace
}  // namespace sw::media
