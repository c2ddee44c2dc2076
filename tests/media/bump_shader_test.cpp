// Bump maps and shaders.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/media/shader_kernel.h"
#include "picture_files.h"
#include "surface_fixture.h"

namespace sw::media {
namespace {

using testing::Filled;
using testing::GetImage;
using testing::PutImage;

// Each test starts from a 32-bit engine holding a 10 x 8 bump map named "Bump". log_ is declared
// before engine_, so it already exists when the engine's constructor takes KeepLines(log_).
class BumpTest : public ::testing::Test {
 protected:
  BumpTest() : engine_(platform::PixelFormat::kXrgb8888, 800, 600, testing::KeepLines(log_)) {
    engine_.CreateBump("Bump", 10, 8);
  }
  // Dereferences FindBump's result without a check, so the map must exist.
  BumpEntry At(std::string_view bump, int x, int y) const {
    return engine_.FindBump(bump)->At(x, y);
  }

  testing::LogLines log_;
  SurfaceEngine engine_;
};

// The entry a new map holds, as the first check below shows. As a copy source, an entry with -128
// first is skipped.
constexpr BumpEntry kEmpty{-128, -128};
constexpr BumpEntry kFlat{0, 0};

TEST_F(BumpTest, FillCoversTheRectangleInsideTheMap) {
  EXPECT_EQ(At("Bump", 0, 0), kEmpty);
  // {8, -2, 13, 2} is clipped to columns 8 and 9, rows 0 and 1. Right and bottom are exclusive,
  // which the checks at (7, 0) and (8, 2) pin.
  engine_.FillBump("Bump", {8, -2, 13, 2}, {3, -4});
  EXPECT_EQ(At("Bump", 9, 1), (BumpEntry{3, -4}));
  EXPECT_EQ(At("Bump", 8, 0), (BumpEntry{3, -4}));
  EXPECT_EQ(At("Bump", 7, 0), kEmpty);
  EXPECT_EQ(At("Bump", 8, 2), kEmpty);
}

TEST_F(BumpTest, CopySkipsEmptyEntriesAndStopsAtTheEdges) {
  engine_.CreateBump("ripple", 3, 3);
  engine_.FillBump("ripple", {0, 0, 3, 3}, {5, 6});
  engine_.FillBump("ripple", {1, 1, 2, 2}, {-128, 0});
  engine_.FillBump("Bump", {0, 0, 10, 8}, {1, 1});
  // Placed at (8, -1), ripple columns 0 and 1 of rows 1 and 2 land on Bump columns 8 and 9 of rows
  // 0 and 1. The centre {-128, 0} lands on (9, 0).
  engine_.CopyBump("ripple", "Bump", std::nullopt, 8, -1);
  EXPECT_EQ(At("Bump", 8, 0), (BumpEntry{5, 6}));
  EXPECT_EQ(At("Bump", 9, 1), (BumpEntry{5, 6}));
  EXPECT_EQ(At("Bump", 9, 0), (BumpEntry{1, 1}));  // the empty centre left it alone
  EXPECT_EQ(At("Bump", 7, 0), (BumpEntry{1, 1}));
}

TEST_F(BumpTest, DrawBumpMapClearsByTheMaskOrFillsOrCopies) {
  reference::Image picture = Filled(3, 2, 0, 0);
  picture.MaskAt(0, 0) = 10;  // not above 10: stays
  picture.MaskAt(1, 0) = 11;
  picture.MaskAt(2, 1) = 255;
  PutImage(engine_, "button.png", picture);
  PutImage(engine_, "photo.jpg", Filled(2, 2, 0, std::nullopt));
  engine_.FillBump("Bump", {0, 0, 10, 8}, {7, 7});

  // Drawn at (4, 4): mask 10 keeps (4, 4), masks 11 and 255 set (5, 4) and (6, 5) flat, and mask 0
  // keeps (6, 4).
  engine_.DrawBumpMap("button.png", "", 4, 4);
  EXPECT_EQ(At("Bump", 4, 4), (BumpEntry{7, 7}));
  EXPECT_EQ(At("Bump", 5, 4), kFlat);
  EXPECT_EQ(At("Bump", 6, 5), kFlat);
  EXPECT_EQ(At("Bump", 6, 4), (BumpEntry{7, 7}));

  // The photo has no mask. Of its 2 x 2 pixels only the one at (9, 7) falls inside the map, and
  // that entry is set flat.
  engine_.DrawBumpMap("photo.jpg", "", 9, 7);
  EXPECT_EQ(At("Bump", 9, 7), kFlat);
  EXPECT_EQ(At("Bump", 8, 7), (BumpEntry{7, 7}));

  engine_.CreateBump("wave", 2, 1);
  engine_.FillBump("wave", {0, 0, 2, 1}, {-3, 2});
  // With a named map, pixels above the threshold take its entry instead of flat, and the mask-0
  // pixel at (2, 0) stays.
  engine_.DrawBumpMap("button.png", "wave", 0, 0);
  EXPECT_EQ(At("Bump", 1, 0), (BumpEntry{-3, 2}));
  EXPECT_EQ(At("Bump", 2, 0), (BumpEntry{7, 7}));
}

TEST(ShaderKernel, WeightsSumTo255AndGatherAroundThePoint) {
  // r and g step by 15 and b by 51, so both 0 and 255 are sampled for each.
  for (int r = 0; r < 256; r += 15) {
    for (int g = 0; g < 256; g += 15) {
      for (int b = 0; b < 256; b += 51) {
        const ShaderKernel k = MakeShaderKernel(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                                static_cast<uint8_t>(b));
        EXPECT_EQ(std::accumulate(k.begin(), k.end(), 0), 255) << r << "," << g << "," << b;
      }
    }
  }
  EXPECT_EQ(MakeShaderKernel(128, 128, 0), (ShaderKernel{0, 0, 0, 0, 255, 0, 0, 0, 0}));
  EXPECT_EQ(MakeShaderKernel(0, 255, 0), (ShaderKernel{0, 0, 0, 0, 0, 0, 255, 0, 0}));
  // Far from every point with no spread: the centre takes it all.
  EXPECT_EQ(MakeShaderKernel(64, 64, 0), (ShaderKernel{0, 0, 0, 0, 255, 0, 0, 0, 0}));
  const ShaderKernel between = MakeShaderKernel(64, 128, 255);
  // Equal raw weights; the rounding remainder (under 9) goes to one of them.
  EXPECT_NEAR(between[3], between[4], 8);
  EXPECT_GT(between[3], between[5]);
}

TEST(Shader, EachPixelTakesItsWeightedNeighbourhood) {
  for (const auto format : {platform::PixelFormat::kXrgb8888, platform::PixelFormat::kRgb565}) {
    testing::LogLines log;
    SurfaceEngine engine(format, 800, 600, testing::KeepLines(log));
    const PixelLayout& layout = engine.Layout();
    // Pixel 0 keeps the centre, pixel 1 takes its right neighbour.
    Picture shader_picture{2, 1, false, {128, 128, 0, 255, 255, 128, 0, 255}};
    engine.AddShader("ShaderTest.png", shader_picture);
    reference::Image source = Filled(4, 3, 0, std::nullopt);
    for (int x = 0; x < 4; ++x) {
      // Red rises by 60 per column, so neighbouring columns differ and the test can tell which one
      // was sampled.
      for (int y = 0; y < 3; ++y) source.At(x, y) = layout.Pack(x * 60, 0, 200);
    }
    PutImage(engine, "copy", source);
    const uint32_t unused = format == platform::PixelFormat::kXrgb8888 ? 0x33000000u : 0;
    PutImage(engine, "dest", Filled(4, 3, unused, std::nullopt));
    engine.DrawShader("ShaderTest.png", "copy", "dest", std::nullopt, 2, 1);
    const auto out = GetImage(engine, "dest");
    const auto field = [&](uint32_t p) { return layout.red.Field(p); };
    // A single weight of 255 shifted by 8 scales the field, so in 32 bits red 120 gives (255 *
    // 120) >> 8 = 119.
    EXPECT_EQ(field(out.At(2, 1)), (255 * field(source.At(2, 1))) >> 8);
    // The right neighbour of the last column is the edge repeated.
    EXPECT_EQ(field(out.At(3, 1)), (255 * field(source.At(3, 1))) >> 8);
    EXPECT_EQ(layout.blue.Field(out.At(3, 1)), (255 * layout.blue.Field(source.At(3, 1))) >> 8);
    // Pixels outside the 2 x 1 shader area stay as filled. In 32 bits the 0x33 top byte outside
    // the colours survives the drawing.
    EXPECT_EQ(out.At(1, 1), unused);
    EXPECT_EQ(out.At(2, 1) & unused, unused);
  }
}

TEST(Shader, OnlyShaderPngEntriesOfTheArchiveBecomeShaders) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "shader_folder";
  std::filesystem::create_directories(dir);
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder(dir / "game.zxc");
  const std::vector<uint8_t> png = testing::EncodePng(2, 2, std::vector<uint8_t>(16, 128), false);
  // Only ShaderWave.png is expected to load. A lower-case name, a .jpg name and bytes that are not
  // a PNG are all refused, the last with an exception line in the log.
  folder.AddFile("ShaderWave.png", 2, png);
  folder.AddFile("shaderlow.png", 2, png);
  folder.AddFile("ShaderWave.jpg", 2, png);
  folder.AddFile("ShaderBroken.png", 2, std::vector<uint8_t>{1, 2, 3});
  testing::LogLines log;
  SurfaceEngine engine(platform::PixelFormat::kXrgb8888, 800, 600, testing::KeepLines(log));
  engine.LoadAllShadersFromFolder(folder);
  ASSERT_NE(engine.FindShader("ShaderWave.png"), nullptr);
  // One kernel per shader pixel: the picture is 2 x 2, so there are 4.
  EXPECT_EQ(engine.FindShader("ShaderWave.png")->kernels.size(), 4u);
  EXPECT_EQ(engine.FindShader("shaderlow.png"), nullptr);
  EXPECT_EQ(engine.FindShader("ShaderWave.jpg"), nullptr);
  EXPECT_EQ(engine.FindShader("ShaderBroken.png"), nullptr);
  const testing::LogLines expected = {
      {"Shader ShaderWave.png loaded.", ""},
      {"Exception error in TSurfEngine.LoadAllShadersFromFolder", ""}};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace sw::media
