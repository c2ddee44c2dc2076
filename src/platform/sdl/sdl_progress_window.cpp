#include "platform/sdl/sdl_progress_window.h"

#include <algorithm>

namespace sw::platform {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 48;
constexpr int kMargin = 12;

// Events of the progress window must not reach the game window's handlers: its focus is not
// the game's.
int DropEventsOf(void* window_id, SDL_Event* event) {
  const auto id = static_cast<Uint32>(reinterpret_cast<uintptr_t>(window_id));
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == id) return 0;
  return 1;
}

}  // namespace

void SdlProgressWindow::Show() {
  if (window_ != nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth, kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_SKIP_TASKBAR);
  Draw();
}

void SdlProgressWindow::Hide() {
  if (window_ == nullptr) return;
  const Uint32 id = SDL_GetWindowID(window_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_PumpEvents();
  SDL_FilterEvents(DropEventsOf, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
}

void SdlProgressWindow::SetPosition(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  Draw();
}

void SdlProgressWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (window_ != nullptr) SDL_SetWindowTitle(window_, caption_.c_str());
}

void SdlProgressWindow::ProcessMessages() {
  if (window_ == nullptr) return;
  SDL_PumpEvents();
  SDL_FilterEvents(DropEventsOf,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(SDL_GetWindowID(window_))));
  Draw();
}

void SdlProgressWindow::Draw() {
  if (window_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const auto colour = [surface](Uint8 r, Uint8 g, Uint8 b) {
    return SDL_MapRGB(surface->format, r, g, b);
  };
  SDL_FillRect(surface, nullptr, colour(12, 14, 40));
  const SDL_Rect track{kMargin, kMargin, kWidth - 2 * kMargin, kHeight - 2 * kMargin};
  SDL_FillRect(surface, &track, colour(40, 36, 80));
  const SDL_Rect bar{track.x, track.y, track.w * percent_ / 100, track.h};
  SDL_FillRect(surface, &bar, colour(232, 190, 92));
  SDL_UpdateWindowSurface(window_);
}

}  // namespace sw::platform
