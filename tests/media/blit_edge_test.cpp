// The blitting rules at their edges, in both pixel formats, with the numbers worked by hand.
#include <gtest/gtest.h>

#include <array>

#include "surface_fixture.h"

namespace sw::media {
namespace {

using testing::Filled;
using testing::GetImage;
using testing::PutImage;

// The parameter picks the format: true runs 32-bit XRGB, false runs 16-bit RGB565, so every rule
// is checked in both.
class BlitEdgeTest : public ::testing::TestWithParam<bool> {
 protected:
  BlitEdgeTest()
      : engine_(GetParam() ? platform::PixelFormat::kXrgb8888 : platform::PixelFormat::kRgb565, 800,
                600, testing::KeepLines(log_)) {}

  bool wide() const { return GetParam(); }
  // Pack fits 8-bit components into the current layout, so in 16 bits the low bits are dropped and
  // comparisons must use Pack as well.
  uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) const { return engine_.Layout().Pack(r, g, b); }
  // Red, green and blue fields of a pixel, each at its own size.
  std::array<int, 3> Fields(uint32_t pixel) const {
    const PixelLayout& layout = engine_.Layout();
    return {static_cast<int>(layout.red.Field(pixel)), static_cast<int>(layout.green.Field(pixel)),
            static_cast<int>(layout.blue.Field(pixel))};
  }
  uint32_t Pixel(const std::string& name, int x, int y) const {
    return GetImage(engine_, name).At(x, y);
  }
  // A fourth byte in 32-bit destinations, which drawing must keep.
  uint32_t Unused() const { return wide() ? 0x5A000000u : 0; }
  // The screen is replaced by a full 800 x 600 image with no mask.
  void PutScreen(uint32_t pixel) {
    PutImage(engine_, "screen", Filled(800, 600, pixel, std::nullopt));
  }

  // log_ is declared before engine_ because members are built in order and engine_ is handed
  // KeepLines(log_).
  testing::LogLines log_;
  SurfaceEngine engine_;
};

// Alpha 0 returns before touching the screen, even though the picture's mask is full.
TEST_P(BlitEdgeTest, AlphaZeroDrawsNothingEvenForAnOpaquePicture) {
  PutImage(engine_, "pic", Filled(8, 8, Pack(200, 100, 40), 255));
  PutScreen(Pack(1, 2, 3));
  const auto before = GetImage(engine_, "screen");
  engine_.DrawWithAlphaChannel("pic", "screen", 0, 0, 0);
  EXPECT_EQ(GetImage(engine_, "screen"), before);
}

// At 255 an opaque picture is copied bit for bit while the destination's fourth byte survives. At
// 254 it blends.
TEST_P(BlitEdgeTest, OpaquePictureIsCopiedAtFullAlphaAndBlendedAt254) {
  const uint32_t source = Pack(200, 100, 40), dest = Pack(100, 200, 0) | Unused();
  PutImage(engine_, "pic", Filled(16, 4, source, 255));
  PutScreen(dest);
  engine_.DrawWithAlphaChannel("pic", "screen", 10, 10, 255);
  EXPECT_EQ(Pixel("screen", 10, 10), source | Unused());
  EXPECT_EQ(Pixel("screen", 25, 13), source | Unused());

  PutImage(engine_, "screen2", Filled(800, 600, dest, std::nullopt));
  engine_.DrawWithAlphaChannel("pic", "screen2", 0, 0, 254);
  // a = (255 x 254) >> 8 = 253 on every field.
  const auto s = Fields(source), d = Fields(dest), blended = Fields(Pixel("screen2", 3, 2));
  // 253 + 2 = 255 of 256, so even an equal source and destination lose a step.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(blended[c], (253 * s[c] + 2 * d[c]) >> 8) << "field " << c;
  EXPECT_NE(Pixel("screen2", 3, 2) & ~Unused(), source);
  EXPECT_EQ(Pixel("screen2", 3, 2) & Unused(), Unused());
}

// Each pixel's red is ten times its column, so any misplaced column shows up.
TEST_P(BlitEdgeTest, PictureIsClippedAtTheLeftAndRightEdges) {
  reference::Image picture = Filled(20, 2, 0, 255);
  for (int x = 0; x < 20; ++x) picture.At(x, 0) = picture.At(x, 1) = Pack(x * 10, 0, 0);
  PutImage(engine_, "pic", picture);
  PutScreen(Pack(0, 0, 255));

  engine_.DrawWithAlphaChannel("pic", "screen", -10, 0, 255);
  // Drawn at x = -10, picture columns 10 to 19 land on screen columns 0 to 9. Column 0 gets red
  // 100.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(Pixel("screen", x, 0), Pack((x + 10) * 10, 0, 0)) << x;
  EXPECT_EQ(Pixel("screen", 10, 0), Pack(0, 0, 255));

  // At x = 795, only picture columns 0 to 4 fit before the right edge.
  engine_.DrawWithAlphaChannel("pic", "screen", 795, 1, 255);
  EXPECT_EQ(Pixel("screen", 794, 1), Pack(0, 0, 255));
  for (int x = 795; x < 800; ++x) EXPECT_EQ(Pixel("screen", x, 1), Pack((x - 795) * 10, 0, 0)) << x;
}

TEST_P(BlitEdgeTest, ColouredDrawingGivesTheColourWhereTheMaskIsFull) {
  reference::Image picture = Filled(16, 16, 0, 255);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = Pack((i * 37) % 256, (i * 91) % 256, (i * 13) % 256);
  }
  PutImage(engine_, "pic", picture);
  PutScreen(Pack(0, 255, 0));
  // The colour argument holds red in its low byte.
  const uint32_t colour = 200 | (60 << 8) | (150 << 16);  // red 200, green 60, blue 150
  engine_.DrawWithAlphaChannel("pic", "screen", 0, 0, 255, std::nullopt, colour, 1);
  const auto expected = Fields(Pack(200, 60, 150));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const auto got = Fields(Pixel("screen", x, y));
      // Weight 1 keeps 1/256 of the picture and full alpha blends at 254: a few steps off.
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], expected[c], 3) << x << "," << y;
    }
  }
}

// Without a mask, alpha, colour and weight are all ignored, and the picture is copied as it is.
TEST_P(BlitEdgeTest, PictureWithoutMaskIsCopiedOpaqueWhateverTheAlpha) {
  reference::Image jpeg = Filled(8, 8, 0, std::nullopt);
  for (size_t i = 0; i < jpeg.pixels.size(); ++i) jpeg.pixels[i] = Pack(i * 4, 255 - i * 4, 7);
  PutImage(engine_, "photo", jpeg);
  PutScreen(Pack(9, 9, 9));
  engine_.DrawWithAlphaChannel("photo", "screen", 4, 4, 128, std::nullopt, 0xFFFFFF, 100);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel("screen", 4 + x, 4 + y), jpeg.At(x, y));
  }
}

// At whole positions, output (5 + x, 7 + y) takes sample (x + 1, y + 1), so a 4 x 4 picture yields
// 3 x 3 pixels.
TEST_P(BlitEdgeTest, WholePixelPositionTakesTheLowerRightSample) {
  reference::Image picture = Filled(4, 4, 0, 255);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) picture.At(x, y) = Pack(40 * x + 20, 50 * y + 10, 100);
  }
  PutImage(engine_, "pic", picture);
  PutScreen(Pack(0, 0, 0));
  engine_.DrawWithAlphaChannelInReal("pic", "screen", 5.0, 7.0, 255);
  // w3 = 255: m = (255 x 255) >> 8 = 254, a = (254 x 255) >> 8 = 253, s = (255 x s) >> 8.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const auto sample = Fields(picture.At(x + 1, y + 1));
      const auto got = Fields(Pixel("screen", 5 + x, 7 + y));
      for (int c = 0; c < 3; ++c) EXPECT_EQ(got[c], (253 * ((255 * sample[c]) >> 8)) >> 8);
    }
  }
  // The loops stop one short of the right and bottom: the last sample is only a neighbour.
  EXPECT_EQ(Pixel("screen", 8, 7), Pack(0, 0, 0));
  EXPECT_EQ(Pixel("screen", 5, 10), Pack(0, 0, 0));
}

TEST_P(BlitEdgeTest, SubPixelWeightsFollowTheFractions) {
  // Mask 0 in column 0, 255 elsewhere; the colour is one value everywhere.
  reference::Image picture = Filled(3, 3, Pack(200, 200, 200), 255);
  for (int y = 0; y < 3; ++y) picture.MaskAt(0, y) = 0;
  PutImage(engine_, "pic", picture);
  PutScreen(Pack(0, 0, 0));
  // x = 10.25, y = 0: fx = 0.75, fy = 1, so w2 = 63 (left column) and w3 = 191 (right).
  engine_.DrawWithAlphaChannelInReal("pic", "screen", 10.25, 0.0, 255);
  const int m = (191 * 255) >> 8;            // 190: only the right sample shows
  const int a = (m * 255) >> 8;              // 189
  const int s200 = ((63 + 191) * 200) >> 8;  // 198
  const auto got = Fields(Pixel("screen", 10, 0));
  const auto source = Fields(Pack(s200, s200, s200));
  // The screen is black, so only the source term of the blend remains.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(got[c], (a * source[c]) >> 8);

  // Half way in both directions: four weights of 63.
  engine_.DrawWithAlphaChannelInReal("pic", "screen", 20.5, 20.5, 255);
  const auto half = Fields(Pixel("screen", 21, 20));
  // Four weights of 63 total 252, which scales the colour before the alpha steps.
  const auto source_half = Fields(Pack((252 * 200) >> 8, (252 * 200) >> 8, (252 * 200) >> 8));
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(half[c], (((252 * 255 >> 8) * 255 >> 8) * source_half[c]) >> 8);
}

// The two positions are one whole pixel apart, so clipping at the left edge must not shift the
// rest.
TEST_P(BlitEdgeTest, SubPixelPictureCrossesTheLeftEdgeWithoutJumping) {
  reference::Image picture = Filled(12, 3, 0, 255);
  for (int x = 0; x < 12; ++x) {
    for (int y = 0; y < 3; ++y) picture.At(x, y) = Pack(x * 20, y * 60, 255 - x * 20);
  }
  PutImage(engine_, "pic", picture);
  PutScreen(Pack(0, 0, 0));
  PutImage(engine_, "other", Filled(800, 600, Pack(0, 0, 0), std::nullopt));
  engine_.DrawWithAlphaChannelInReal("pic", "screen", -0.75, 5.0, 255);
  engine_.DrawWithAlphaChannelInReal("pic", "other", 0.25, 5.0, 255);
  // One whole pixel apart: what the second shows in column k + 1 the first shows in k.
  for (int x = 0; x < 9; ++x) EXPECT_EQ(Pixel("screen", x, 5), Pixel("other", x + 1, 5)) << x;
}

// AddSurfaces adds channel by channel and caps each at its field's maximum: 255 in 32 bits, 31 for
// red in 16 bits.
TEST_P(BlitEdgeTest, AddSurfacesSaturatesEachChannel) {
  const uint32_t white = Pack(255, 255, 255);
  PutImage(engine_, "glow", Filled(800, 600, white, std::nullopt));
  PutScreen(white);
  engine_.AddSurfaces("screen", "glow", "screen", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(Pixel("screen", 400, 300), white);

  PutImage(engine_, "glow2", Filled(800, 600, Pack(200, 64, 0), std::nullopt));
  PutImage(engine_, "dark", Filled(800, 600, Pack(100, 64, 8), std::nullopt));
  // Both rectangles stop before column and row 10, so (10, 10) keeps its original colour.
  engine_.AddSurfaces("dark", "glow2", "dark", std::nullopt, core::Rect{0, 0, 10, 10},
                      core::Rect{0, 0, 10, 10});
  const auto sum = Fields(Pixel("dark", 5, 5));
  const auto g = Fields(Pack(200, 64, 0)), d = Fields(Pack(100, 64, 8));
  const int red_max = wide() ? 255 : 31;
  EXPECT_EQ(sum[0], red_max);  // 200 + 100 saturates
  // Green 64 + 64 fits in both formats, so it adds without saturating.
  EXPECT_EQ(sum[1], g[1] + d[1]);
  EXPECT_EQ(sum[2], g[2] + d[2]);
  EXPECT_EQ(Pixel("dark", 10, 10), Pack(100, 64, 8));
}

// UniteAlpha merges the light's mask into the destination's only where the light lies: at (2, 2)
// it covers 2 to 5, so (1, 1) keeps 128.
TEST(BlitAlpha, UniteAlphaOfHalfMasks) {
  testing::LogLines log;
  SurfaceEngine engine(platform::PixelFormat::kXrgb8888, 800, 600, testing::KeepLines(log));
  PutImage(engine, "light", Filled(4, 4, 0, 128));
  PutImage(engine, "layer", Filled(10, 10, 0, 128));
  PutImage(engine, "bare", Filled(10, 10, 0, std::nullopt));
  engine.UniteAlpha("light", "layer", 2, 2, std::nullopt, 255);
  engine.UniteAlpha("light", "bare", 2, 2, std::nullopt, 255);
  // 255 - ((255 - 127) x 127 >> 8) = 192
  EXPECT_EQ(GetImage(engine, "layer").MaskAt(3, 3), 192);
  EXPECT_EQ(GetImage(engine, "layer").MaskAt(1, 1), 128);
  // A destination without mask first gets one of zeros: 255 - ((255 - 127) x 255 >> 8) = 128.
  EXPECT_EQ(GetImage(engine, "bare").MaskAt(3, 3), 128);
  EXPECT_EQ(GetImage(engine, "bare").MaskAt(0, 0), 0);
}

// The rectangle is clipped to the screen: columns 0 to 799 and rows 590 to 599. Row 589 is
// untouched, and the fourth byte is kept.
TEST_P(BlitEdgeTest, FillRectAlphaPastTheBottomFillsToTheLastRow) {
  PutScreen(Pack(0, 0, 0) | Unused());
  engine_.FillRectAlpha("screen", {-5, 590, 900, 700}, 0xFFFFFF, 255);
  const auto filled = Fields(Pixel("screen", 0, 599));
  const auto white = Fields(Pack(255, 255, 255));
  // (255 x c + 0 x d) >> 8: white comes out one step short at full alpha.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(filled[c], (255 * white[c]) >> 8);
  EXPECT_EQ(Pixel("screen", 799, 590), Pixel("screen", 0, 599));
  EXPECT_EQ(Pixel("screen", 0, 589), Pack(0, 0, 0) | Unused());
  EXPECT_EQ(Pixel("screen", 0, 599) & Unused(), Unused());
}

// The value is written into every byte, including the fourth in 32 bits. The rectangle is clipped,
// and its right and bottom are exclusive, so row 2 stays.
TEST_P(BlitEdgeTest, ClearRectSetsEveryByte) {
  PutScreen(Pack(10, 20, 30));
  engine_.ClearRect("screen", {790, -3, 805, 2}, 0);
  EXPECT_EQ(Pixel("screen", 799, 0), 0u);
  EXPECT_EQ(Pixel("screen", 789, 0), Pack(10, 20, 30));
  EXPECT_EQ(Pixel("screen", 790, 2), Pack(10, 20, 30));
  engine_.ClearRect("screen", {0, 0, 1, 1}, 0xAB);
  EXPECT_EQ(Pixel("screen", 0, 0), wide() ? 0xABABABABu : 0xABABu);
}

// Each item draws a font rectangle at its position with its own tint and alpha. Drawing stops at
// 800 x 600 even though the destination is 900 x 700.
TEST_P(BlitEdgeTest, DrawListTintsEachGlyphAndStopsAtTheScreen) {
  PutImage(engine_, "font", Filled(8, 8, Pack(255, 255, 255), 255));
  PutImage(engine_, "big", Filled(900, 700, Pack(0, 0, 0), std::nullopt));
  const DrawItem items[] = {
      {core::Rect{0, 0, 4, 4}, 10, 10, 0x0000FF, 255},    // red
      {core::Rect{4, 4, 8, 8}, 20, 10, 0xFF0000, 0},      // alpha 0: nothing
      {core::Rect{0, 0, 8, 8}, 796, 596, 0x00FF00, 255},  // cut by the 800 x 600 screen
  };
  engine_.DrawList("font", "big", items);
  const auto red = Fields(Pixel("big", 11, 11));
  EXPECT_NEAR(red[0], Fields(Pack(255, 0, 0))[0], 3);
  EXPECT_EQ(red[1], 0);
  EXPECT_EQ(Pixel("big", 21, 11), Pack(0, 0, 0));
  EXPECT_NE(Pixel("big", 799, 599), Pack(0, 0, 0));
  EXPECT_EQ(Pixel("big", 800, 599), Pack(0, 0, 0));
  EXPECT_EQ(Pixel("big", 799, 600), Pack(0, 0, 0));
}

// The suffixes name the byte layout each parameter value selects.
INSTANTIATE_TEST_SUITE_P(BothFormats, BlitEdgeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "B8G8R8" : "B5G6R5"; });

}  // namespace
}  // namespace sw::media
