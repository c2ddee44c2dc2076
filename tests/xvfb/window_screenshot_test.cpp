// Under a real X server: what the window shows after presenting a known frame is that frame.
// The window's contents are read back through X itself, not through SDL.
// gtest comes first: Xlib's macros (None, Bool, ...) would break its templates.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_application.h"
#include "platform/sdl/sdl_display_output.h"

namespace sw::platform {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Every pixel of the pattern differs from its neighbours in some channel.
uint32_t PatternPixel(int x, int y, int seed) {
  const uint32_t r = static_cast<uint32_t>(x + seed) & 0xFF;
  const uint32_t g = static_cast<uint32_t>(y * 3 + seed) & 0xFF;
  const uint32_t b = static_cast<uint32_t>((x >> 8) * 64 + (y >> 8) * 16 + seed * 7) & 0xFF;
  return r << 16 | g << 8 | b;
}

struct Frame {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);
  explicit Frame(int seed) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = PatternPixel(x, y, seed);
    }
  }
  FrameView View() const {
    return {reinterpret_cast<const uint8_t*>(pixels.data()), kWidth, kHeight, kWidth * 4,
            PixelFormat::kXrgb8888};
  }
};

// The window's pixels as the X server holds them, 0xRRGGBB.
std::vector<uint32_t> GrabWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  EXPECT_TRUE(SDL_GetWindowWMInfo(window, &info)) << SDL_GetError();
  EXPECT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* display = info.info.x11.display;
  XSync(display, False);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, info.info.x11.window, &attributes);
  std::vector<uint32_t> pixels;
  XImage* image =
      XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    ADD_FAILURE() << "the window could not be read";
    return pixels;
  }
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return pixels;
}

// Waits until the window system has shown the window.
void WaitUntilShown(SDL_Window* window) {
  SDL_ShowWindow(window);
  const Uint32 start = SDL_GetTicks();
  bool exposed = false;
  while (!exposed && SDL_GetTicks() - start < 5000) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        exposed = true;
      }
    }
    SDL_Delay(10);
  }
  ASSERT_TRUE(exposed) << "the window was never shown";
}

class WindowScreenshot : public testing::Test {
 protected:
  void SetUp() override {
    // ctest runs this under its own Xvfb (run_under_xvfb.sh).
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X server";
    std::string error;
    ASSERT_TRUE(app_.CreateGameWindow(&error)) << error;
  }
  VirtualTickSource clock_{0, 16};
  SdlApplication app_{clock_, {false, 0, {}, std::nullopt}};
};

int CountDifferences(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& expected) {
  if (shown.size() != expected.size()) return -1;
  int differences = 0;
  for (size_t i = 0; i < shown.size(); ++i) differences += shown[i] != expected[i];
  return differences;
}

TEST_F(WindowScreenshot, TheWindowShowsThePresentedFrameAndOnlyTheDirtyRectanglesChange) {
  app_.ApplyWindowStyle(false, 0, 0);
  WaitUntilShown(app_.Window());
  SdlDisplayOutput display(app_.Window());
  std::string detail;
  ASSERT_EQ(display.Initialize(false, 32, &detail), DD_OK) << detail;

  const Frame first(0);
  const core::Rect whole{0, 0, kWidth, kHeight};
  display.Present(first.View(), std::span(&whole, 1));
  EXPECT_EQ(CountDifferences(GrabWindow(app_.Window()), first.pixels), 0);

  // The next frame reaches the screen only where it was marked dirty.
  const Frame second(5);
  const core::Rect dirty[] = {{10, 20, 110, 70}, {700, 500, 800, 600}};
  display.Present(second.View(), dirty);
  std::vector<uint32_t> expected = first.pixels;
  for (const core::Rect& rect : dirty) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        expected[y * kWidth + x] = second.pixels[y * kWidth + x];
      }
    }
  }
  EXPECT_EQ(CountDifferences(GrabWindow(app_.Window()), expected), 0);
}

}  // namespace
}  // namespace sw::platform
