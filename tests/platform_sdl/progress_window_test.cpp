// The progress window on SDL's dummy video driver.
#include "platform/sdl/sdl_progress_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sdl/sdl_application.h"

namespace sw::platform {
namespace {

// The game window is created first, as the application needs it before any progress window is
// shown.
class ProgressWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app_.CreateGameWindow(&error)) << error;
  }
  VirtualTickSource clock_{0, 16};
  SdlApplication app_{clock_, {true, 0, {}, std::nullopt}};
};

TEST_F(ProgressWindowTest, ShowsItsCaptionAndBarAndLeavesNoEventsBehind) {
  SdlProgressWindow progress;
  progress.SetCaption("Starweave (0%)");
  progress.Show();
  ASSERT_NE(progress.Window(), nullptr);
  progress.SetPosition(50);
  progress.SetText("Done: 50% ( Star._JPG)");
  progress.SetCaption("Starweave (50%)");
  EXPECT_STREQ(SDL_GetWindowTitle(progress.Window()), "Starweave (50%)");
  EXPECT_EQ(progress.Text(), "Done: 50% ( Star._JPG)");

  // Half the bar is gold, the rest the dark track.
  SDL_Surface* surface = SDL_GetWindowSurface(progress.Window());
  // Reads the red channel of one pixel, decoded with the surface's own format.
  const auto pixel = [surface](int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return r;
  };
  // At position 50, x = 100 lies in the filled part and x = 300 in the track.
  EXPECT_EQ(pixel(100, 24), 232);
  EXPECT_EQ(pixel(300, 24), 40);

  // A focus change of the progress window is not the game's.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(progress.Window());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The focus event is queued before Hide. Afterwards no event for the progress window may remain
  // in the queue, so the game loop never sees it.
  SDL_PushEvent(&focus);
  progress.Hide();
  EXPECT_EQ(progress.Window(), nullptr);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    EXPECT_FALSE(event.type == SDL_WINDOWEVENT && event.window.windowID == focus.window.windowID);
  }
}

TEST_F(ProgressWindowTest, HeadlessRunsHaveNone) {
  // A headless application offers no progress window.
  EXPECT_EQ(app_.GetProgressWindow(), nullptr);
}

}  // namespace
}  // namespace sw::platform
