// The integer HLS conversion and ChangeHLS on surfaces.
#include "engine/media/hls.h"

#include <gtest/gtest.h>

#include "surface_fixture.h"

namespace sw::media {
namespace {

// Hue is counted so that red is 0, green 80 and blue 160, and lightness and saturation top out at
// 240; the pure primaries sit at lightness 120 and saturation 240.
TEST(Hls, KnownColoursConvertBothWays) {
  struct Case {
    Rgb rgb;
    Hls hls;
  };
  const Case cases[] = {
      {{255, 0, 0}, {0, 120, 240}},     {{0, 255, 0}, {80, 120, 240}},
      {{0, 0, 255}, {160, 120, 240}},   {{255, 255, 0}, {40, 120, 240}},
      {{255, 255, 255}, {160, 240, 0}}, {{0, 0, 0}, {160, 0, 0}},
      {{128, 128, 128}, {160, 120, 0}}, {{255, 128, 128}, {0, 180, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RgbToHls(c.rgb), c.hls) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
  }
  // Only the first six cases are converted back: the grey case would not return as 128, since
  // lightness 120 at saturation 0 gives 127, as the saturation shift below shows.
  for (const Case& c : {cases[0], cases[1], cases[2], cases[3], cases[4], cases[5]}) {
    EXPECT_EQ(HlsToRgb(c.hls), c.rgb) << c.hls.hue;
  }
}

TEST(Hls, RoundTripStaysWithinAStep) {
  // Steps of 17 visit 0, 17, ..., 255, sixteen values per channel and 4096 colours in all; a
  // tolerance of 3 allows for integer rounding in both directions.
  for (int r = 0; r < 256; r += 17) {
    for (int g = 0; g < 256; g += 17) {
      for (int b = 0; b < 256; b += 17) {
        const Rgb back = HlsToRgb(RgbToHls({r, g, b}));
        EXPECT_NEAR(back.red, r, 3);
        EXPECT_NEAR(back.green, g, 3);
        EXPECT_NEAR(back.blue, b, 3);
      }
    }
  }
}

TEST(Hls, ShiftsTurnTheHueAndStopLightnessAndSaturationAtTheEnds) {
  // Hue shifts wrap around 240: red 0 plus 80 lands on green's 80, and the next two cases wrap
  // above 240 and below 0 onto yellow's 40.
  EXPECT_EQ(ShiftHls({255, 0, 0}, 80, 0, 0), (Rgb{0, 255, 0}));
  EXPECT_EQ(ShiftHls({0, 0, 255}, 120, 0, 0), (Rgb{255, 255, 0}));   // 280 turns to 40
  EXPECT_EQ(ShiftHls({255, 0, 0}, -200, 0, 0), (Rgb{255, 255, 0}));  // -200 turns to 40
  // Lightness is clamped, so adding 500 to any colour passes 240 and gives white.
  EXPECT_EQ(ShiftHls({200, 30, 90}, 0, 500, 0), (Rgb{255, 255, 255}));
  // Removing all 240 of red's saturation leaves lightness 120, which comes out as grey 127.
  EXPECT_EQ(ShiftHls({255, 0, 0}, 0, 0, -240), (Rgb{127, 127, 127}));
  // A grey has saturation 0, so turning its hue leaves it unchanged.
  EXPECT_EQ(ShiftHls({90, 90, 90}, 77, 0, 0), (Rgb{90, 90, 90}));
}

TEST(Hls, ChangeHlsShiftsEveryPixelInBothFormats) {
  for (const auto format : {platform::PixelFormat::kXrgb8888, platform::PixelFormat::kRgb565}) {
    testing::LogLines log;
    SurfaceEngine engine(format, 800, 600, testing::KeepLines(log));
    const PixelLayout& layout = engine.Layout();
    // For 32-bit pixels 0x7F is set in the top byte, outside the packed colour, and ChangeHLS must
    // leave it as it was; 16-bit pixels have no such byte.
    const uint32_t unused = format == platform::PixelFormat::kXrgb8888 ? 0x7F000000u : 0;
    testing::PutImage(engine, "pic", testing::Filled(3, 2, layout.Pack(255, 0, 0) | unused, 200));
    engine.ChangeHLS("pic", 80, 0, 0);
    const auto image = testing::GetImage(engine, "pic");
    for (uint32_t pixel : image.pixels) EXPECT_EQ(pixel, layout.Pack(0, 255, 0) | unused);
    // The mask value 200 given to Filled must survive the colour change.
    EXPECT_EQ(image.MaskAt(2, 1), 200);
  }
}

}  // namespace
}  // namespace sw::media
