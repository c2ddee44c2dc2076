// The engine's routines against the scalar references on seeded random pictures: random
// sizes, positions partly off the destination, rectangles partly outside the picture, masks
// and alphas biased to 0 and 255. Every kernel set this processor runs is checked, in both
// pixel formats.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "blit_reference.h"
#include "engine/media/row_kernels.h"
#include "surface_fixture.h"

namespace sw::media {
namespace {

using reference::Format;
using reference::Image;
using testing::GetImage;
using testing::PutImage;

// Number of rounds per test; DrawList runs kRounds / 3 of them, that is 100.
constexpr int kRounds = 300;

// One suite parameter: the kernel set by name, as KernelsNamed reads it, and whether pixels use
// the 32-bit format (true) or 16-bit 5-6-5 (false).
struct Case {
  const char* kernels;
  bool wide;
};

// Only "portable" picks the portable set. Every other name falls through to Avx2RowKernels(),
// which may be null, so SetUp asserts before any test uses the result.
const RowKernels* KernelsNamed(const std::string& name) {
  if (name == "portable") return &PortableRowKernels();
  return Avx2RowKernels();
}

// The AVX2 rows are compared only on a processor that has them.
std::vector<Case> AvailableCases() {
  // Each kernel set is listed once per pixel format, giving two cases, or four when the AVX2 rows
  // exist.
  std::vector<Case> cases = {Case{"portable", true}, Case{"portable", false}};
  if (Avx2RowKernels() != nullptr) {
    cases.push_back(Case{"avx2", true});
    cases.push_back(Case{"avx2", false});
  }
  return cases;
}

// Seeded draws for one test. Each test builds its own with a fixed seed and draws in a fixed
// order, so a failing round replays exactly, and adding or moving a draw changes every round after
// it.
class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}

  // Both bounds are inclusive, as uniform_int_distribution makes them; low must not exceed high.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  // True for percent of the hundred values 0 to 99, so Chance(30) holds about three times in ten.
  bool Chance(int percent) { return Between(0, 99) < percent; }
  double Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(engine_);
  }
  uint32_t Bits() { return static_cast<uint32_t>(engine_()); }

  // 0 and 255 each come 35 times in 100, plus their share of the uniform rest, so runs of skipped
  // and of opaque pixels are common.
  uint8_t MaskByte() {
    const int roll = Between(0, 99);
    if (roll < 35) return 0;
    if (roll < 70) return 255;
    return static_cast<uint8_t>(Between(0, 255));
  }
  // Of 100 rolls, 10 give 0, 40 give 255, 10 give 254 and 40 fall in 1 to 253. Alpha 0 makes the
  // reference draws return without changing anything.
  int Alpha() {
    const int roll = Between(0, 99);
    if (roll < 10) return 0;
    if (roll < 50) return 255;
    if (roll < 60) return 254;
    return Between(1, 253);
  }
  // Half the rolls give 0, where ApplyMaskRule leaves the source untinted; 15 give 1 and 10 give
  // 255, and 255 in the 16-bit format also skips the tint.
  int TintWeight() {
    const int roll = Between(0, 99);
    if (roll < 50) return 0;
    if (roll < 65) return 1;
    if (roll < 75) return 255;
    return Between(2, 254);
  }

  // Width and height are at least 1. 32-bit pixels take all their bits, so the byte above the
  // colours is random too, while 16-bit pixels keep only the low 16 bits.
  Image Picture(Format format, int max_width, int max_height, bool with_mask) {
    Image image;
    image.width = Between(1, max_width);
    image.height = Between(1, max_height);
    for (int i = 0; i < image.width * image.height; ++i) {
      image.pixels.push_back(format.wide ? Bits() : Bits() & 0xFFFF);
    }
    image.has_mask = with_mask;
    if (with_mask) {
      // Runs of one value, so that whole steps of the fast rows are skipped or copied too.
      while (image.mask.size() < image.pixels.size()) {
        const uint8_t value = MaskByte();
        // The run stops early when the mask is full, so the mask ends with exactly one byte per
        // pixel.
        for (int run = Between(1, 20); run > 0 && image.mask.size() < image.pixels.size(); --run) {
          image.mask.push_back(value);
        }
      }
    }
    return image;
  }

  // Three times in ten there is no rectangle, meaning the whole picture. Otherwise left and top
  // start up to 3 before the picture, right and bottom reach up to 4 past it, and right may equal
  // left, giving an empty rectangle.
  std::optional<core::Rect> SourceRect(const Image& source) {
    if (Chance(30)) return std::nullopt;
    const int left = Between(-3, source.width - 1), top = Between(-3, source.height - 1);
    return core::Rect{left, top, Between(left, source.width + 4), Between(top, source.height + 4)};
  }

  // Left and top range from 5 before the image to its far edge. Right and bottom may end up to 2
  // before left and top, so inverted rectangles appear too.
  core::Rect AreaRect(const Image& image) {
    const int left = Between(-5, image.width), top = Between(-5, image.height);
    return {left, top, Between(left - 2, image.width + 5), Between(top - 2, image.height + 5)};
  }

 private:
  std::mt19937 engine_;
};

class BlitRandomTest : public ::testing::TestWithParam<Case> {
 protected:
  // The ASSERT ends this test at once if the named set is absent.
  void SetUp() override {
    kernels_ = KernelsNamed(GetParam().kernels);
    ASSERT_NE(kernels_, nullptr);
  }

  Format format() const { return Format{GetParam().wide}; }
  // A fresh engine with an 800 x 600 logical screen, the size the reference uses for the unmasked
  // DrawWithAlphaChannel copy and for AddSurfaces without a clip.
  SurfaceEngine MakeEngine() {
    return SurfaceEngine(testing::FormatOf(format()), 800, 600, testing::KeepLines(log_),
                         *kernels_);
  }

  const RowKernels* kernels_ = nullptr;
  testing::LogLines log_;
};

// Builds the failure note, for example "round 4 at -2,7 alpha 255 rect 0,-1,5,3"; the rect part is
// left out when there is none.
std::string Describe(int round, int x, int y, int alpha, std::optional<core::Rect> rect) {
  std::ostringstream text;
  text << "round " << round << " at " << x << "," << y << " alpha " << alpha;
  if (rect)
    text << " rect " << rect->left << "," << rect->top << "," << rect->right << "," << rect->bottom;
  return text.str();
}

// Each round puts the same two pictures into the engine and the reference, runs both draws and
// compares the whole destination. About one source in ten has no mask, which the reference draws
// as a plain copy.
TEST_P(BlitRandomTest, DrawWithAlphaChannelMatchesReference) {
  Random random(1001);
  for (int round = 0; round < kRounds; ++round) {
    SurfaceEngine engine = MakeEngine();
    const Image source = random.Picture(format(), 70, 20, !random.Chance(10));
    Image dest = random.Picture(format(), 90, 40, false);
    PutImage(engine, "src", source);
    PutImage(engine, "dst", dest);
    // Ranges from 3 pixels past wholly off the left edge to 3 past the right edge, so positions
    // with no overlap at all are drawn too.
    const int x = random.Between(-source.width - 3, dest.width + 3);
    const int y = random.Between(-source.height - 3, dest.height + 3);
    const int alpha = random.Alpha(), weight = random.TintWeight();
    const uint32_t colour = random.Bits() & 0xFFFFFF;
    const auto rect = random.SourceRect(source);
    engine.DrawWithAlphaChannel("src", "dst", x, y, alpha, rect, colour, weight);
    reference::DrawWithAlphaChannel(format(), source, dest, x, y, alpha, rect, colour, weight);
    // ASSERT stops at the first round that differs, and the message names that round's inputs.
    ASSERT_EQ(GetImage(engine, "dst"), dest)
        << Describe(round, x, y, alpha, rect) << " tint " << weight;
  }
}

// Fractional positions go through the reference's floor and bilinear weights. One round in five
// per axis cuts the position to a whole number, where the reference's weights on sample column sx
// or row sy become 0.
TEST_P(BlitRandomTest, DrawWithAlphaChannelInRealMatchesReference) {
  Random random(2002);
  for (int round = 0; round < kRounds; ++round) {
    SurfaceEngine engine = MakeEngine();
    const Image source = random.Picture(format(), 70, 20, !random.Chance(5));
    Image dest = random.Picture(format(), 90, 40, false);
    PutImage(engine, "src", source);
    PutImage(engine, "dst", dest);
    double x = random.Real(-source.width - 3, dest.width + 3);
    double y = random.Real(-source.height - 3, dest.height + 3);
    // static_cast<int> cuts toward zero, so -2.7 becomes -2, and the reference then floors that
    // whole value to itself.
    if (random.Chance(20)) x = static_cast<int>(x);
    if (random.Chance(20)) y = static_cast<int>(y);
    const int alpha = random.Alpha(), weight = random.TintWeight();
    const uint32_t colour = random.Bits() & 0xFFFFFF;
    const auto rect = random.SourceRect(source);
    engine.DrawWithAlphaChannelInReal("src", "dst", x, y, alpha, rect, colour, weight);
    reference::DrawWithAlphaChannelInReal(format(), source, dest, x, y, alpha, rect, colour,
                                          weight);
    ASSERT_EQ(GetImage(engine, "dst"), dest)
        << "round " << round << " at " << x << "," << y << " alpha " << alpha << " tint " << weight;
  }
}

TEST_P(BlitRandomTest, DrawListMatchesReference) {
  Random random(3003);
  for (int round = 0; round < kRounds / 3; ++round) {
    // A small logical screen, so that the screen's clipping shows inside the destination.
    const int screen_width = random.Between(1, 90), screen_height = random.Between(1, 40);
    SurfaceEngine engine(testing::FormatOf(format()), screen_width, screen_height,
                         testing::KeepLines(log_), *kernels_);
    const Image source = random.Picture(format(), 70, 20, !random.Chance(10));
    Image dest = random.Picture(format(), 90, 40, false);
    PutImage(engine, "font", source);
    PutImage(engine, "dst", dest);
    // Zero to eight items; a round with none must leave the destination as it was. A missing
    // rectangle becomes {0, 0, 4, 4}, because item.rect takes a plain rectangle.
    std::vector<DrawItem> items(static_cast<size_t>(random.Between(0, 8)));
    for (DrawItem& item : items) {
      item.rect = random.SourceRect(source).value_or(core::Rect{0, 0, 4, 4});
      item.x = random.Between(-10, dest.width + 3);
      item.y = random.Between(-10, dest.height + 3);
      item.colour = random.Bits() & 0xFFFFFF;
      // The reference skips items whose alpha is 0 and draws every other item with tint weight 1.
      item.alpha = static_cast<uint8_t>(random.Alpha());
    }
    engine.DrawList("font", "dst", items);
    reference::DrawList(format(), source, dest, items, screen_width, screen_height);
    ASSERT_EQ(GetImage(engine, "dst"), dest) << "round " << round;
  }
}

// Sources here never have a mask, so both sides do a plain clipped copy. The rectangle comes from
// AreaRect, so it can be inverted or stick out of the source.
TEST_P(BlitRandomTest, DrawSurfaceMatchesReference) {
  Random random(4004);
  for (int round = 0; round < kRounds; ++round) {
    const int screen_width = random.Between(1, 90), screen_height = random.Between(1, 40);
    SurfaceEngine engine(testing::FormatOf(format()), screen_width, screen_height,
                         testing::KeepLines(log_), *kernels_);
    const Image source = random.Picture(format(), 70, 20, false);
    Image dest = random.Picture(format(), 90, 40, false);
    PutImage(engine, "src", source);
    PutImage(engine, "dst", dest);
    const int x = random.Between(-10, dest.width + 3), y = random.Between(-10, dest.height + 3);
    const std::optional<core::Rect> rect =
        random.Chance(30) ? std::nullopt : std::optional(random.AreaRect(source));
    engine.DrawSurface("src", "dst", rect, x, y);
    reference::DrawSurface(format(), source, dest, rect, x, y, screen_width, screen_height);
    ASSERT_EQ(GetImage(engine, "dst"), dest) << "round " << round;
  }
}

// The fill runs before the clear on both sides, so where the two rectangles overlap, the clear's
// bytes must win.
TEST_P(BlitRandomTest, FillAndClearRectMatchReference) {
  Random random(5005);
  for (int round = 0; round < kRounds; ++round) {
    SurfaceEngine engine = MakeEngine();
    Image dest = random.Picture(format(), 90, 40, false);
    PutImage(engine, "dst", dest);
    const core::Rect fill = random.AreaRect(dest), clear = random.AreaRect(dest);
    const uint32_t colour = random.Bits() & 0xFFFFFF;
    const int alpha = random.Alpha();
    const auto value = static_cast<uint8_t>(random.Between(0, 255));
    engine.FillRectAlpha("dst", fill, colour, alpha);
    engine.ClearRect("dst", clear, value);
    reference::FillRectAlpha(format(), dest, fill, colour, alpha);
    reference::ClearRect(format(), dest, clear, value);
    ASSERT_EQ(GetImage(engine, "dst"), dest) << "round " << round << " alpha " << alpha;
  }
}

TEST_P(BlitRandomTest, AddSurfacesMatchesReference) {
  Random random(6006);
  for (int round = 0; round < kRounds; ++round) {
    SurfaceEngine engine = MakeEngine();
    const Image added = random.Picture(format(), 90, 40, false);
    Image dest = random.Picture(format(), 90, 40, false);
    PutImage(engine, "add", added);
    PutImage(engine, "dst", dest);
    // The game adds onto the destination itself; a separate second source is kept too.
    const bool separate = random.Chance(30);
    // When not separate, the reference's second source is a copy of the destination, matching
    // "dst" passed below as both the destination and the second source.
    const Image second = separate ? random.Picture(format(), 90, 40, false) : dest;
    if (separate) PutImage(engine, "second", second);
    // No clip rectangle means the logical screen.
    const std::optional<core::Rect> clip =
        random.Chance(30) ? std::nullopt : std::optional(random.AreaRect(dest));
    const std::optional<core::Rect> added_rect =
        random.Chance(20) ? std::nullopt : std::optional(random.AreaRect(added));
    std::optional<core::Rect> dest_rect =
        random.Chance(20) ? std::nullopt : std::optional(random.AreaRect(dest));
    // Mostly the same rectangle on both sides, as the game's particles use it.
    if (added_rect && random.Chance(50)) dest_rect = added_rect;
    engine.AddSurfaces("dst", "add", separate ? "second" : "dst", clip, added_rect, dest_rect);
    // The engine takes names as destination, added, second, and the reference takes the same
    // images in that order. The reference needs the clip spelled out: {0, 0, 800, 600}, matching
    // MakeEngine's screen.
    reference::AddSurfaces(format(), dest, added, second, clip.value_or(core::Rect{0, 0, 800, 600}),
                           added_rect, dest_rect);
    ASSERT_EQ(GetImage(engine, "dst"), dest) << "round " << round;
  }
}

// Destinations have a mask in seven rounds of ten. Without one, the reference gives them a zero
// mask wherever the source overlaps.
TEST_P(BlitRandomTest, UniteAlphaMatchesReference) {
  Random random(7007);
  for (int round = 0; round < kRounds; ++round) {
    SurfaceEngine engine = MakeEngine();
    const Image source = random.Picture(format(), 70, 20, !random.Chance(10));
    Image dest = random.Picture(format(), 90, 40, random.Chance(70));
    PutImage(engine, "src", source);
    PutImage(engine, "dst", dest);
    const int x = random.Between(-source.width - 3, dest.width + 3);
    const int y = random.Between(-source.height - 3, dest.height + 3);
    const auto rect = random.SourceRect(source);
    const int strength = random.Alpha();
    // strength comes from Alpha, which stays within 0 to 255, so the cast to uint8_t leaves it
    // unchanged.
    engine.UniteAlpha("src", "dst", x, y, rect, static_cast<uint8_t>(strength));
    reference::UniteAlpha(source, dest, x, y, rect, strength);
    ASSERT_EQ(GetImage(engine, "dst"), dest) << Describe(round, x, y, strength, rect);
  }
}

// Names each case by kernel set and format, for example portable_B8G8R8 or avx2_B5G6R5.
INSTANTIATE_TEST_SUITE_P(KernelSetsAndFormats, BlitRandomTest,
                         ::testing::ValuesIn(AvailableCases()), [](const auto& info) {
                           return std::string(info.param.kernels) +
                                  (info.param.wide ? "_B8G8R8" : "_B5G6R5");
                         });

}  // namespace
}  // namespace sw::media
