// The display device's logic apart from the platform: result texts and the clip list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/clip_list.h"
#include "engine/media/display_result.h"

namespace sw::media {
namespace {

using core::Rect;

TEST(DisplayResult, CodesGiveTheirStandardTexts) {
  const struct {
    uint32_t code;
    const char* text;
  } cases[] = {
      {0x887601CC, "The requested surface is not attached."},
      {0x887601C2,
       "Access to this surface is being refused because the surface memory is gone. The "
       "DirectDrawSurface object representing this surface should have Restore called on it."},
      {0x88760234, "This process already has created a primary surface."},
      {platform::DDERR_INVALIDMODE, "DirectDraw does not support the requested mode."},
      {platform::DDERR_GENERIC, "Generic failure."},
      {platform::DDERR_OUTOFMEMORY,
       "DirectDraw does not have enough memory to perform the operation."},
      {0x800401F0,
       "An attempt was made to invoke an interface member of a DirectDraw object created by "
       "CoCreateInstance() before it was initialized."},
      {0x887602B7, "The video port is not active."},
      {platform::DD_OK, "The request completed successfully."},
      {0x88760001, "Unrecognized Error"},
      {0x12345678, "Unrecognized Error"},
  };
  for (const auto& c : cases) EXPECT_STREQ(DisplayResultText(c.code), c.text) << std::hex << c.code;
}

// A display whose clip list the test sets.
class ClipDisplay final : public platform::DisplayOutput {
 public:
  platform::DisplayResult Initialize(bool, int, std::string*) override { return platform::DD_OK; }
  void Release() override {}
  bool Initialized() const override { return true; }
  platform::PixelFormat Format() const override { return platform::PixelFormat::kXrgb8888; }
  platform::DisplayResult Restore(std::string*) override { return platform::DD_OK; }
  bool IsClipListChanged() override { return changed; }
  platform::WindowClip GetClipList() override {
    ++reads;
    changed = false;
    return clip;
  }
  void Present(const platform::FrameView&, std::span<const Rect>) override {}

  bool changed = true;
  int reads = 0;
  platform::WindowClip clip;
};

TEST(ClipList, VisiblePartsAreReadWhenChangedAndMovedToWindowCoordinates) {
  ClipDisplay display;
  // A window at (100, 50) whose right half is covered by another window.
  display.clip = {100, 50, {{100, 50, 500, 650}}};
  ClipList clip;
  clip.Reset(800, 600);
  EXPECT_EQ(clip.Rects(), (std::vector<Rect>{{0, 0, 800, 600}}));
  clip.CheckClipper(display);
  EXPECT_EQ(clip.Rects(), (std::vector<Rect>{{0, 0, 400, 600}}));
  clip.CheckClipper(display);
  EXPECT_EQ(display.reads, 1);

  // Moving the window changes the origin and the list with it.
  display.clip = {300, 60, {{300, 60, 1100, 660}}};
  display.changed = true;
  clip.CheckClipper(display);
  EXPECT_EQ(clip.Rects(), (std::vector<Rect>{{0, 0, 800, 600}}));
}

TEST(ClipList, DirtyRectanglesAreCutToTheVisibleParts) {
  ClipList clip;
  // Two visible bands: the top left and the bottom of the window.
  clip.SetFromScreen({0, 0, {{0, 0, 300, 200}, {0, 400, 800, 600}}});
  const std::vector<Rect> dirty = {
      {100, 100, 500, 500},  // reaches into both bands
      {350, 50, 450, 150},   // covered
      {780, 580, 820, 640},  // reaches past the screen
  };
  std::vector<Rect> pieces;
  clip.ClipRedrawRects(dirty, pieces);
  EXPECT_EQ(pieces,
            (std::vector<Rect>{{100, 100, 300, 200}, {100, 400, 500, 500}, {780, 580, 800, 600}}));
}

}  // namespace
}  // namespace sw::media
