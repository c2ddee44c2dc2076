// The coloured piece pictures a level makes, and the effects pieces show.
#include "gameplay/drawing/piece_surfaces.h"

#include <gtest/gtest.h>

#include <cstring>

#include "drawing_fixture.h"
#include "gameplay/drawing/piece_effects.h"

namespace sw::gameplay::testing {
namespace {

// A 20 x 20 picture: a square of one colour covering the rows `top` to `top + 9`.
media::Picture Band(uint32_t rgb, int top) {
  media::Picture picture{20, 20, true, std::vector<uint8_t>(20 * 20 * 4)};
  for (int y = top; y < top + 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * 20 + x) * 4];
      p[0] = rgb & 0xFF;
      p[1] = (rgb >> 8) & 0xFF;
      p[2] = (rgb >> 16) & 0xFF;
      p[3] = 255;
    }
  }
  return picture;
}

class PieceSurfacesTest : public ::testing::Test {
 protected:
  PieceSurfacesTest()
      : surfaces_(platform::PixelFormat::kXrgb8888, 800, 600,
                  [](const std::string&, const std::string&) {}),
        folder_(data::FileFolder::CreateEmptyFolder("unused.zxc")) {
    surfaces_.CreateWorkSurfaces();
    PieceType built = MakeType("Ring", 2);
    built.make_images = true;
    built.pieces = {"RingA", "RingB", "RingC"};
    built.colors[0].image_post_fix = "_x";
    built.colors[1].image_post_fix = "_y";
    built.colors[1].hue = 80;  // a third of the way round: red becomes green
    // Layer 3 first, then 1 over it: where both cover, layer 1 shows.
    built.draw_sequence = {{3}, {2}, {1}};
    types_.push_back(built);
    PieceType drawn = MakeType("Star", 1);
    drawn.make_images = false;
    types_.push_back(drawn);
    // Layer pictures of rings: red, green and blue bands overlapping in the middle rows.
    for (const char* postfix : {"_x", "_y"}) {
      AddPng(std::string("RingA") + postfix + ".png", Band(0x0000FF, 0));
      AddPng(std::string("RingB") + postfix + ".png", Band(0x00FF00, 10));
      AddPng(std::string("RingC") + postfix + ".png", Band(0xFF0000, 5));
    }
    for (const char* digits : {"1", "2", "3", "12", "13", "23", "123"}) {
      AddPng("Star_" + std::string(digits) + ".png", Spot(12, 0xFFFFFF));
      AddPng("Ring_" + std::string(digits) + "ghost.png", Spot(16, 0xC0C0C0));
    }
  }

  void AddPng(const std::string& name, const media::Picture& picture) {
    const std::vector<uint8_t> bytes = EncodeRgbaPng(picture);
    folder_.AddFile(name, 0, bytes);
  }

  uint32_t PixelOf(const std::string& surface, int x, int y) const {
    const media::Surface* found = surfaces_.FindSurface(surface);
    uint32_t pixel = 0;
    std::memcpy(&pixel, found->Row(y) + x * 4, 4);
    return pixel & 0xFFFFFF;
  }

  PieceTypes types_;
  media::SurfaceEngine surfaces_;
  data::FileFolder folder_;
  std::vector<std::string> reports_;
  PictureReport report_ = [this](const std::string& message) { reports_.push_back(message); };
};

TEST_F(PieceSurfacesTest, EveryLayerSetOfEveryColourTheLevelUses) {
  LevelRecord level;
  level.level_pieces = {{0, 0}, {0, 1}, {1, 0}};
  MakeColouredPieceSurfaces(types_, level, surfaces_, folder_, report_);
  EXPECT_TRUE(reports_.empty());
  for (int mask = 1; mask <= 7; ++mask) {
    for (const char* name : {"Ring%dc1", "Ring%dc2", "Star%dc1"}) {
      char surface[16];
      std::snprintf(surface, sizeof surface, name, mask);
      EXPECT_GE(surfaces_.IndexOfSurface(surface), 0) << surface;
    }
  }
  EXPECT_LT(surfaces_.IndexOfSurface("Ring8c1"), 0);
  // Layers 1 and 3: red over the top half, blue below, layer 1 on top where both lie.
  EXPECT_EQ(PixelOf("Ring5c1", 5, 2), 0xFF0000u);
  EXPECT_EQ(PixelOf("Ring5c1", 5, 7), 0xFF0000u);
  EXPECT_EQ(PixelOf("Ring5c1", 5, 12), 0x0000FFu);
  EXPECT_EQ(surfaces_.FindSurface("Ring5c1")->MaskRow(17)[5], 0);
  EXPECT_EQ(surfaces_.FindSurface("Ring7c1")->MaskRow(17)[5], 255);
  // The second colour turns hue by 80 of 240: red becomes green.
  EXPECT_EQ(PixelOf("Ring1c2", 5, 2), 0x00FF00u);
  EXPECT_EQ(surfaces_.GetSurfaceRect("Star3c1"), (core::Rect{0, 0, 12, 12}));
}

TEST_F(PieceSurfacesTest, ColoursTheNextLevelDoesNotUseAreReleased) {
  LevelRecord level;
  level.level_pieces = {{0, 0}, {0, 1}};
  MakeColouredPieceSurfaces(types_, level, surfaces_, folder_, report_);
  level.level_pieces = {{0, 1}};
  MakeColouredPieceSurfaces(types_, level, surfaces_, folder_, report_);
  EXPECT_LT(surfaces_.IndexOfSurface("Ring3c1"), 0);
  EXPECT_GE(surfaces_.IndexOfSurface("Ring3c2"), 0);
}

TEST_F(PieceSurfacesTest, GhostsOfTheFirstTypeAndMissingPictures) {
  MakeGhostPieces(types_, surfaces_, folder_, report_);
  EXPECT_EQ(surfaces_.GetSurfaceRect("Ring5cG"), (core::Rect{0, 0, 16, 16}));
  EXPECT_LT(surfaces_.IndexOfSurface("Star1cG"), 0);
  // A layer picture the archive lacks is reported; the surfaces it needs are not made.
  types_[1].name = "Moon";
  LevelRecord level;
  level.level_pieces = {{1, 0}};
  MakeColouredPieceSurfaces(types_, level, surfaces_, folder_, report_);
  EXPECT_LT(surfaces_.IndexOfSurface("Moon1c1"), 0);
  ASSERT_EQ(reports_.size(), 7u);
  EXPECT_EQ(reports_[0], "Can not find piece picture Moon_1.png");
  EXPECT_EQ(LayerDigits(5), "13");
}

TEST(PieceEffects, SharedWhileShownRunningUntilFinishedFreedWhenGone) {
  FakeEffectSources sources;
  sources.AddFile("efBreak.xml", DriftEffect("0.5", "", 0, 2));
  sources.AddFile("efBroken.xml", "<ParticleEffect/>");
  PieceEffects effects(sources);
  const PieceEffect shown{"efBreak.xml", "Ring7c1", 1000};
  EXPECT_EQ(effects.Advance(shown, 900), nullptr);  // not started yet
  const fx::ParticleEffect* first = effects.Advance(shown, 1100);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(effects.Advance(shown, 1100), first);  // the group's other members share it
  EXPECT_NE(effects.Advance({"efBreak.xml", "Ring7c1", 1050}, 1100), first);
  EXPECT_EQ(effects.Advance(shown, 1600), nullptr);  // finished
  EXPECT_EQ(effects.RunningCount(), 2);
  effects.Sweep();
  effects.Advance(shown, 1700);
  effects.Sweep();  // only `shown` was seen since the last sweep
  EXPECT_EQ(effects.RunningCount(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(effects.Advance({"efBroken.xml", "", 10}, 20), nullptr);
  EXPECT_EQ(sources.reports.size(), 1u);
}

}  // namespace
}  // namespace sw::gameplay::testing
