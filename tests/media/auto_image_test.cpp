// Auto-image scripts, one operation at a time on small canvases.
#include "engine/media/auto_image.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/media/hls.h"

namespace sw::media {
namespace {

using Colour = std::array<uint8_t, 4>;

// Colours are RGBA bytes, matching the byte order At reads.
constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kGreen{0, 255, 0, 255};
constexpr Colour kBlue{0, 0, 255, 255};
constexpr Colour kWhite{255, 255, 255, 255};
// kClear is what a canvas holds wherever nothing has been drawn.
constexpr Colour kClear{0, 0, 0, 0};

// Pixels fill the blank picture four bytes at a time in row order. A shorter list leaves the
// remaining pixels blank.
Picture Make(int width, int height, const std::vector<Colour>& pixels) {
  Picture picture = BlankPicture(width, height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    std::copy(pixels[i].begin(), pixels[i].end(), picture.rgba.begin() + i * 4);
  }
  return picture;
}

Colour At(const Picture& picture, int x, int y) {
  const uint8_t* p = picture.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// The script's picture lookups are served from in-memory PNGs. Unknown names return nullopt, and
// the spans view bytes owned by files_, which outlives every Run.
class AutoImageTest : public testing::Test {
 protected:
  AutoImageTest() {
    // A row of red, green, blue and white, and the same four as a square.
    Add("Row.PNG", Make(4, 1, {kRed, kGreen, kBlue, kWhite}));
    Add("Square.PNG", Make(2, 2, {kRed, kGreen, kBlue, kWhite}));
  }
  void Add(const std::string& name, const Picture& picture) {
    // PNG is lossless, so these exact colours come back when decoded.
    files_[name] = EncodePng(picture, PngEffort::kFastest);
  }
  AutoImageResult Run(const std::string& script) {
    return RunAutoImage(script,
                        [this](const std::string& name) -> std::optional<std::span<const uint8_t>> {
                          const auto found = files_.find(name);
                          if (found == files_.end()) return std::nullopt;
                          return std::span<const uint8_t>(found->second);
                        });
  }

  std::map<std::string, std::vector<uint8_t>> files_;
};

// With autosize off, the canvas is the given 5 x 2. The row drawn at (2, 1) puts red, green and
// blue in columns 2 to 4. Its white would land in column 5 and is dropped. The later square at
// alfa 128 halves the alpha of its own pixels, and the unknown text line is skipped without error.
TEST_F(AutoImageTest, ACanvasOfItsSizeTakesPicturesAtTheirPlaceAndOpacity) {
  const AutoImageResult result =
      Run("<AutoImage name=\"Result\" autosize=\"False\" width=\"5\" height=\"2\">\r\n"
          "  <AddImage name=\"Row.PNG\" left=\"2\" top=\"1\"/>\r\n"
          "  <AddImage name=\"Square.PNG\" left=\"0\" top=\"0\" alfa=\"128\"/>\r\n"
          "a line of no meaning\r\n");
  EXPECT_EQ(result.name, "Result");
  ASSERT_EQ(result.picture.width, 5);
  ASSERT_EQ(result.picture.height, 2);
  EXPECT_EQ(At(result.picture, 2, 1), kRed);
  EXPECT_EQ(At(result.picture, 4, 1), kBlue);  // the row's white falls off the canvas
  EXPECT_EQ(At(result.picture, 2, 0), kClear);
  // Half-opaque red over nothing, half-opaque white over red.
  EXPECT_EQ(At(result.picture, 0, 0), (Colour{255, 0, 0, 128}));
  EXPECT_EQ(At(result.picture, 1, 1), (Colour{255, 255, 255, 128}));
}

// The source rectangle keeps only the green and blue pixels, so the autosized canvas is 2 x 1.
// Colour value 128 pulls each pixel about half way to the tint, and blue already matches it.
TEST_F(AutoImageTest, SourceRectangleAndTint) {
  const Picture picture = Run("<AutoImage autosize=\"true\">\n"
                              "<AddImage name=\"Row.PNG\" srcrect=\"1,0,2,0\" color=\"$FF0000\" "
                              "colorvalue=\"128\"/>\n")
                              .picture;
  ASSERT_EQ(picture.width, 2);
  ASSERT_EQ(picture.height, 1);
  // Green and blue pulled half way towards blue (colour $FF0000 is blue in bits 16..23).
  EXPECT_EQ(At(picture, 0, 0), (Colour{0, 127, 127, 255}));
  EXPECT_EQ(At(picture, 1, 0), (Colour{0, 0, 255, 255}));
}

// A horizontal flip swaps columns, so green moves to (0, 0). A vertical flip swaps rows, bringing
// blue and white to the top.
TEST_F(AutoImageTest, FlipsMirrorTheCanvas) {
  const Picture h = Run("<AutoImage autosize=\"true\">\n<AddImage name=\"Square.PNG\"/>\n"
                        "<FlipImageHorizontal/>\n")
                        .picture;
  EXPECT_EQ(At(h, 0, 0), kGreen);
  EXPECT_EQ(At(h, 1, 1), kBlue);
  const Picture v = Run("<AutoImage autosize=\"true\">\n<AddImage name=\"Square.PNG\"/>\n"
                        "<FlipImageVertical/>\n")
                        .picture;
  EXPECT_EQ(At(v, 0, 0), kBlue);
  EXPECT_EQ(At(v, 1, 0), kWhite);
}

// The expected colours come from ShiftHls, whose arguments are hue, lightness, saturation, not the
// script's attribute order. Alpha stays 255.
TEST_F(AutoImageTest, HueChangeShiftsEveryPixelInHls) {
  const Picture picture = Run("<AutoImage autosize=\"true\">\n<AddImage name=\"Row.PNG\"/>\n"
                              "<ImageHueChange hue=\"80\" saturation=\"-20\" lightness=\"10\"/>\n")
                              .picture;
  for (int x = 0; x < 4; ++x) {
    const Colour before = At(Make(4, 1, {kRed, kGreen, kBlue, kWhite}), x, 0);
    const Rgb expected = ShiftHls({before[0], before[1], before[2]}, 80, 10, -20);
    EXPECT_EQ(At(picture, x, 0),
              (Colour{static_cast<uint8_t>(expected.red), static_cast<uint8_t>(expected.green),
                      static_cast<uint8_t>(expected.blue), 255}));
  }
}

// (1, 1) is the centre of the 2 x 2 square, so all four pixels stay on the canvas.
TEST_F(AutoImageTest, RotateTurnsTheCanvasAboutAPoint) {
  const Picture picture = Run("<AutoImage autosize=\"true\">\n<AddImage name=\"Square.PNG\"/>\n"
                              "<RotateImage x=\"1\" y=\"1\" angle=\"90\"/>\n")
                              .picture;
  // A quarter turn clockwise about the centre: the left column becomes the top row.
  EXPECT_EQ(At(picture, 0, 0), kBlue);
  EXPECT_EQ(At(picture, 1, 0), kRed);
  EXPECT_EQ(At(picture, 0, 1), kWhite);
  EXPECT_EQ(At(picture, 1, 1), kGreen);
}

// The bar drawn at top 1 covers rows 1 to 2 with centre (2, 2). After the turn it covers columns 1
// to 2 over rows 0 to 3, and everything outside that column stays clear.
TEST_F(AutoImageTest, AddImageRotatesAboutThePictureCentre) {
  Add("Bar.PNG", Make(4, 2, {kRed, kGreen, kBlue, kWhite, kRed, kGreen, kBlue, kWhite}));
  const Picture picture = Run("<AutoImage autosize=\"false\" width=\"4\" height=\"4\">\n"
                              "<AddImage name=\"Bar.PNG\" left=\"0\" top=\"1\" Rotate=\"90\"/>\n")
                              .picture;
  // The 4 x 2 bar stands upright as a 2 x 4 column through its old centre (2, 2).
  EXPECT_EQ(At(picture, 1, 0), kRed);
  EXPECT_EQ(At(picture, 2, 0), kRed);
  EXPECT_EQ(At(picture, 1, 3), kWhite);
  EXPECT_EQ(At(picture, 0, 0), kClear);
  EXPECT_EQ(At(picture, 3, 2), kClear);
}

// Scaling interpolates between neighbours, so corners keep their colours while inner pixels mix.
// Cropping makes a canvas of exactly the requested size, and any part past the source is clear.
TEST_F(AutoImageTest, ScaleAndCropMakeNewCanvases) {
  const Picture scaled = Run("<AutoImage autosize=\"true\">\n<AddImage name=\"Square.PNG\"/>\n"
                             "<ScaleImage width=\"4\" height=\"4\"/>\n")
                             .picture;
  ASSERT_EQ(scaled.width, 4);
  EXPECT_EQ(At(scaled, 0, 0), kRed);
  EXPECT_EQ(At(scaled, 3, 3), kWhite);
  EXPECT_EQ(At(scaled, 1, 0)[0], 191);  // a quarter of the way to green
  const Picture cropped = Run("<AutoImage autosize=\"true\">\n<AddImage name=\"Row.PNG\"/>\n"
                              "<CropImage left=\"2\" top=\"0\" width=\"3\" height=\"2\"/>\n")
                              .picture;
  ASSERT_EQ(cropped.width, 3);
  ASSERT_EQ(cropped.height, 2);
  EXPECT_EQ(At(cropped, 0, 0), kBlue);
  EXPECT_EQ(At(cropped, 1, 0), kWhite);
  EXPECT_EQ(At(cropped, 2, 0), kClear);
  EXPECT_EQ(At(cropped, 0, 1), kClear);
}

// A missing picture throws PictureError naming the file. A script without an AutoImage header
// throws, and so does an oversized canvas.
TEST_F(AutoImageTest, MissingPicturesAndEmptyScriptsFail) {
  try {
    Run("<AutoImage autosize=\"true\">\n<AddImage name=\"Gone.PNG\"/>\n");
    ADD_FAILURE() << "a missing picture was drawn";
  } catch (const PictureError& error) {
    EXPECT_STREQ(error.what(), "File Gone.PNG does not exist in File Folder!");
  }
  EXPECT_THROW(Run("<FlipImageVertical/>\n"), PictureError);
  EXPECT_THROW(Run("<AutoImage width=\"100000\" height=\"100000\">\n"), PictureError);
}

}  // namespace
}  // namespace sw::media
