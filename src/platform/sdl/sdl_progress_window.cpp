/*
 * Shows progress as a separate SDL window that Show creates and Hide destroys, so none exists
 * between those calls. SetPosition, ProcessMessages and Show redraw the whole surface: a dark
 * ground, a track, a gold fill in proportion to the percent, and the text line blended from the
 * font's coverage atlas. SetText and SetFont only store their values, and the next redraw uses
 * them. After events are pumped, this window's window events are removed from SDL's queue so they
 * do not reach the game window's handlers.
 */
#include "platform/sdl/sdl_progress_window.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/utf8.h"

namespace sw::platform {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 72;
constexpr int kMargin = 12;
constexpr int kBarHeight = 24;

// Events of the progress window must not reach the game window's handlers: its focus is not
// the game's.
int DropEventsOf(void* window_id, SDL_Event* event) {
  // The window id travels through the filter's user pointer, and this casts it back.
  const auto id = static_cast<Uint32>(reinterpret_cast<uintptr_t>(window_id));
  // Returning 0 removes the event from the queue, and every other event stays.
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == id) return 0;
  return 1;
}

}  // namespace

void SdlProgressWindow::Show() {
  // Without SDL video, Show does nothing and the drawing calls then return early; a second Show
  // keeps the window that exists.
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
  // Pumping first brings the destroyed window's pending events into the queue, so the filter can
  // remove them by the id read before destruction.
  SDL_PumpEvents();
  SDL_FilterEvents(DropEventsOf, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
}

void SdlProgressWindow::SetPosition(int percent) {
  // For example, 150 shows as 100 and -5 as 0, which keeps the fill inside its track.
  percent_ = std::clamp(percent, 0, 100);
  Draw();
}

void SdlProgressWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  // A caption set while the window is hidden is used when Show creates it.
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
  const SDL_Rect track{kMargin, kMargin, kWidth - 2 * kMargin, kBarHeight};
  SDL_FillRect(surface, &track, colour(40, 36, 80));
  // The track is 360 - 2*12 = 336 pixels wide, so 50 percent fills 168 of them.
  const SDL_Rect bar{track.x, track.y, track.w * percent_ / 100, track.h};
  SDL_FillRect(surface, &bar, colour(232, 190, 92));
  // The text starts 6 pixels under the bar, at y = 12 + 24 + 6 = 42.
  DrawText(surface, kMargin, kMargin + kBarHeight + 6);
  SDL_UpdateWindowSurface(window_);
}

void SdlProgressWindow::DrawText(SDL_Surface* surface, int x, int y) {
  // Pixels are written as Uint32, so only 32-bit surfaces get text; without a font the bar is
  // still drawn.
  if (font_.coverage.empty() || surface->format->BytesPerPixel != 4) return;
  if (SDL_LockSurface(surface) != 0) return;
  // Silver text; glyphs that would leave the window are not drawn.
  constexpr Uint8 kText[3] = {216, 224, 240};
  for (const char16_t c : core::Utf16FromUtf8(text_)) {
    const auto found = font_.glyphs.find(c);
    // A character the font lacks is skipped without moving the pen.
    if (found == font_.glyphs.end()) continue;
    const ProgressFont::Glyph& glyph = found->second;
    x += glyph.before;
    // Drawing stops at the first glyph that would cross x = 348, so long text is cut off, not
    // wrapped.
    if (x + glyph.width > kWidth - kMargin) break;
    for (int row = 0; row < font_.height && y + row < surface->h; ++row) {
      const int atlas_y = glyph.y + row;
      // Rows outside the atlas are skipped rather than read out of range.
      if (atlas_y < 0 || atlas_y >= font_.atlas_height) continue;
      auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                             static_cast<ptrdiff_t>(y + row) * surface->pitch);
      for (int column = 0; column < glyph.width; ++column) {
        const int atlas_x = glyph.x + column;
        if (atlas_x < 0 || atlas_x >= font_.atlas_width || x + column < 0) continue;
        const int a = font_.coverage[static_cast<size_t>(atlas_y) * font_.atlas_width + atlas_x];
        if (a == 0) continue;
        Uint8 rgb[3];
        SDL_GetRGB(line[x + column], surface->format, &rgb[0], &rgb[1], &rgb[2]);
        for (int k = 0; k < 3; ++k)
          rgb[k] = static_cast<Uint8>((kText[k] * a + rgb[k] * (255 - a)) / 255);
        line[x + column] = SDL_MapRGB(surface->format, rgb[0], rgb[1], rgb[2]);
      }
    }
    x += glyph.width + glyph.after;
  }
  SDL_UnlockSurface(surface);
}

}  // namespace sw::platform
