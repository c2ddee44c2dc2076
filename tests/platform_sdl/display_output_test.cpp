// Presenting dirty rectangles through SDL's dummy video driver, in both frame formats.
#include "platform/sdl/sdl_display_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_application.h"

namespace sw::platform {
namespace {

// An 800 by 600 frame filled with one colour, with a pitch of 800 times the pixel size.
struct Frame {
  std::vector<uint8_t> pixels;
  FrameView view;

  Frame(PixelFormat format, uint32_t colour) {
    const int bytes = BytesPerPixel(format);
    pixels.resize(800 * 600 * bytes);
    for (int i = 0; i < 800 * 600; ++i) std::memcpy(&pixels[i * bytes], &colour, bytes);
    view = {pixels.data(), 800, 600, 800 * bytes, format};
  }
};

class DisplayOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app_.CreateGameWindow(&error)) << error;
  }
  VirtualTickSource clock_{0, 16};
  SdlApplication app_{clock_, {true, 0, {}, std::nullopt}};
};

// Reads the window surface as 4 bytes per pixel and masks off the top byte.
uint32_t WindowPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  uint32_t pixel = 0;
  std::memcpy(&pixel, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
  return pixel & 0xFFFFFF;
}

TEST_F(DisplayOutputTest, WindowedCopiesOnlyTheDirtyRectangles) {
  SdlDisplayOutput display(app_.Window());
  std::string error;
  ASSERT_EQ(display.Initialize(false, 32, &error), DD_OK) << error;
  ASSERT_EQ(display.Format(), PixelFormat::kXrgb8888);
  // Cleared to black so pixels that were not presented read 0.
  SDL_FillRect(SDL_GetWindowSurface(app_.Window()), nullptr, 0);

  Frame frame(PixelFormat::kXrgb8888, 0xFF3366);
  // Right and bottom edges are exclusive, so (30, 30) stays black. The second rectangle reaches
  // past 800 by 600 and the third starts at x = -5.
  const core::Rect rects[] = {{10, 10, 30, 30}, {790, 590, 810, 600}, {-5, 100, 20, 120}};
  display.Present(frame.view, rects);
  EXPECT_EQ(WindowPixel(app_.Window(), 10, 10), 0xFF3366u);
  EXPECT_EQ(WindowPixel(app_.Window(), 29, 29), 0xFF3366u);
  EXPECT_EQ(WindowPixel(app_.Window(), 30, 30), 0u);
  // Rectangles reaching outside the screen are dropped whole.
  EXPECT_EQ(WindowPixel(app_.Window(), 795, 595), 0u);
  EXPECT_EQ(WindowPixel(app_.Window(), 5, 110), 0u);
}

TEST_F(DisplayOutputTest, FullScreenPlaysTheBackBufferInSixteenBits) {
  SdlDisplayOutput display(app_.Window());
  std::string error;
  // Full screen at 16 bits presents through the window's renderer in Rgb565.
  ASSERT_EQ(display.Initialize(true, 16, &error), DD_OK) << error;
  ASSERT_EQ(display.Format(), PixelFormat::kRgb565);
  Frame frame(PixelFormat::kRgb565, 0xF800);  // pure red
  const core::Rect whole{0, 0, 800, 600};
  display.Present(frame.view, std::span(&whole, 1));

  SDL_Renderer* renderer = SDL_GetRenderer(app_.Window());
  ASSERT_NE(renderer, nullptr);
  int width = 0, height = 0;
  // Samples the centre of the renderer's output, whatever its size.
  SDL_GetRendererOutputSize(renderer, &width, &height);
  uint32_t pixel = 0;
  const SDL_Rect centre{width / 2, height / 2, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0)
      << SDL_GetError();
  EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u);
}

TEST_F(DisplayOutputTest, AFrameOfTheWrongFormatIsRefused) {
  SdlDisplayOutput display(app_.Window());
  std::string error;
  ASSERT_EQ(display.Initialize(true, 32, &error), DD_OK) << error;
  Frame frame(PixelFormat::kRgb565, 0);
  const core::Rect whole{0, 0, 800, 600};
  // A frame whose format differs from the one Initialize chose throws DisplayError. Depth 24 is
  // refused with DDERR_INVALIDMODE, and a null window gives DDERR_NODIRECTDRAWSUPPORT.
  EXPECT_THROW(display.Present(frame.view, std::span(&whole, 1)), DisplayError);
  EXPECT_EQ(display.Initialize(true, 24, &error), DDERR_INVALIDMODE);
  EXPECT_EQ(SdlDisplayOutput(nullptr).Initialize(false, 32, &error), DDERR_NODIRECTDRAWSUPPORT);
}

TEST_F(DisplayOutputTest, TheClipListIsTheWholeClientAreaAndFollowsTheWindow) {
  SdlDisplayOutput display(app_.Window());
  std::string error;
  ASSERT_EQ(display.Initialize(false, 32, &error), DD_OK) << error;
  // The flag is set right after Initialize, and GetClipList clears it.
  EXPECT_TRUE(display.IsClipListChanged());
  SDL_SetWindowPosition(app_.Window(), 40, 30);
  const WindowClip clip = display.GetClipList();
  EXPECT_FALSE(display.IsClipListChanged());
  // A single rectangle covers the whole 800 by 600 client area, with its top-left at the clip
  // origin.
  ASSERT_EQ(clip.visible.size(), 1u);
  EXPECT_EQ(clip.visible[0].Width(), 800);
  EXPECT_EQ(clip.visible[0].Height(), 600);
  EXPECT_EQ(clip.visible[0].left, clip.origin_x);
  EXPECT_EQ(clip.visible[0].top, clip.origin_y);

  SDL_SetWindowPosition(app_.Window(), clip.origin_x + 15, clip.origin_y + 5);
  // Moving the window sets the changed flag again.
  EXPECT_TRUE(display.IsClipListChanged());
}

TEST_F(DisplayOutputTest, RestoreGivesAWorkingBackBufferAgain) {
  SdlDisplayOutput display(app_.Window());
  std::string error;
  ASSERT_EQ(display.Initialize(true, 32, &error), DD_OK) << error;
  // Restore right after a full-screen Initialize must leave presenting working.
  ASSERT_EQ(display.Restore(&error), DD_OK) << error;
  Frame frame(PixelFormat::kXrgb8888, 0x00FF00);
  const core::Rect whole{0, 0, 800, 600};
  display.Present(frame.view, std::span(&whole, 1));
  SDL_Renderer* renderer = SDL_GetRenderer(app_.Window());
  ASSERT_NE(renderer, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  uint32_t pixel = 0;
  const SDL_Rect centre{width / 2, height / 2, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0);
  EXPECT_EQ(pixel & 0xFFFFFF, 0x00FF00u);

  // A window-mode restore keeps presenting into the window.
  ASSERT_EQ(display.Initialize(false, 32, &error), DD_OK) << error;
  EXPECT_EQ(display.Restore(&error), DD_OK) << error;
  display.Present(frame.view, std::span(&whole, 1));
  EXPECT_EQ(WindowPixel(app_.Window(), 400, 300), 0x00FF00u);
}

}  // namespace
}  // namespace sw::platform
