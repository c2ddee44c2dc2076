/*
 * Presents frames through an SDL window in one of two modes chosen by Initialize. Windowed mode
 * copies the frame's dirty rectangles into the window surface and keeps the desktop's pixel
 * format. Full-screen mode switches the window to desktop full screen and streams the rectangles
 * into an 800x600 texture that a renderer scales. Set-up and Restore report failures as a result
 * code with text in detail, while Present and its helpers throw DisplayError. The clip list gives
 * the window's origin and counts as changed whenever the window has moved since it was last read.
 */
#include "platform/sdl/sdl_display_output.h"

#include <string>

namespace sw::platform {

namespace {

// The fixed logical screen: Present rejects frames of any other size and drops rectangles that
// reach past it.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

Uint32 SdlFormat(PixelFormat format) {
  // Any format other than kXrgb8888 is treated as RGB565.
  return format == PixelFormat::kXrgb8888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565;
}

// Puts SDL's last error after the caller's text into detail and hands back the code unchanged.
DisplayResult Fail(DisplayResult code, const char* what, std::string* detail) {
  *detail = std::string(what) + ": " + SDL_GetError();
  return code;
}

// The same message shape for the presenting path, which reports by throwing rather than by result
// code.
[[noreturn]] void Throw(DisplayResult code, const char* what) {
  throw DisplayError(code, std::string(what) + ": " + SDL_GetError());
}

}  // namespace

DisplayResult SdlDisplayOutput::Initialize(bool full_screen, int bits_per_pixel,
                                           std::string* detail) {
  // Frees a back buffer left by an earlier call, so going from full screen to windowed leaves no
  // renderer or texture behind.
  Release();
  if (window_ == nullptr) {
    *detail = "No display for the game window";
    return DDERR_NODIRECTDRAWSUPPORT;
  }
  full_screen_ = full_screen;
  // Resetting x to INT_MIN makes the next IsClipListChanged report a change, so the clip list is
  // read again after every set-up.
  reported_origin_.x = -2147483647 - 1;
  const DisplayResult result =
      full_screen ? InitializeFullScreen(bits_per_pixel, detail) : InitializeWindowed(detail);
  // On failure this stays false, so Present throws and Restore does nothing until an Initialize
  // succeeds.
  initialized_ = result == DD_OK;
  return result;
}

DisplayResult SdlDisplayOutput::InitializeWindowed(std::string* detail) {
  // The window's frame keeps the desktop's format, whatever the depth asked for.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return Fail(DDERR_SURFACELOST, "Cannot reach the window surface", detail);
  const int bits = surface->format->BitsPerPixel;
  if (bits != 16 && bits != 24 && bits != 32) {
    *detail = "The desktop has " + std::to_string(bits) + " bits per pixel";
    return DDERR_INVALIDMODE;
  }
  // A 24-bit desktop is treated as XRGB8888 along with a 32-bit one, and only a 16-bit desktop
  // gives RGB565.
  format_ = bits == 16 ? PixelFormat::kRgb565 : PixelFormat::kXrgb8888;
  return DD_OK;
}

DisplayResult SdlDisplayOutput::InitializeFullScreen(int bits_per_pixel, std::string* detail) {
  // Any depth other than 16 or 32 fails here, before the window is switched to full screen.
  if (bits_per_pixel != 16 && bits_per_pixel != 32) {
    *detail = "Unsupported colour depth " + std::to_string(bits_per_pixel);
    return DDERR_INVALIDMODE;
  }
  format_ = bits_per_pixel == 16 ? PixelFormat::kRgb565 : PixelFormat::kXrgb8888;
  // SDL is asked to switch only when the window is not already in desktop full screen, so a
  // repeated Initialize leaves the window as it is.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    return Fail(DDERR_NOEXCLUSIVEMODE, "Cannot take the whole screen", detail);
  }
  return CreateBackBuffer(detail);
}

DisplayResult SdlDisplayOutput::CreateBackBuffer(std::string* detail) {
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    return Fail(DDERR_NODIRECTDRAWHW, "Cannot create the full-screen renderer", detail);
  }
  // The renderer scales the 800x600 back buffer to the desktop's size while keeping its aspect
  // ratio.
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  texture_ = SDL_CreateTexture(renderer_, SdlFormat(format_), SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    const DisplayResult result =
        Fail(DDERR_OUTOFVIDEOMEMORY, "Cannot create the back buffer", detail);
    // The renderer is destroyed too, so a failed full-screen set-up holds neither object.
    ReleaseBackBuffer();
    return result;
  }
  return DD_OK;
}

void SdlDisplayOutput::ReleaseBackBuffer() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

void SdlDisplayOutput::Release() {
  ReleaseBackBuffer();
  initialized_ = false;
}

DisplayResult SdlDisplayOutput::Restore(std::string* detail) {
  // With nothing set up there is nothing to restore, and this counts as success.
  if (!initialized_) return DD_OK;
  if (!full_screen_) {
    // Asking again makes SDL replace a window surface that no longer fits the window.
    if (SDL_GetWindowSurface(window_) == nullptr) {
      return Fail(DDERR_SURFACELOST, "Cannot reach the window surface", detail);
    }
    return DD_OK;
  }
  // A lost device takes its textures with it; a new back buffer is cheap and always valid.
  ReleaseBackBuffer();
  const DisplayResult result = CreateBackBuffer(detail);
  // A failed rebuild marks the display uninitialised, so Present throws until Initialize runs
  // again.
  initialized_ = result == DD_OK;
  return result;
}

bool SdlDisplayOutput::IsClipListChanged() {
  SDL_Point origin{0, 0};
  if (window_ != nullptr) SDL_GetWindowPosition(window_, &origin.x, &origin.y);
  // A missing window reads as origin (0,0). For example, a window moved from (100,50) to (120,50)
  // reports true until GetClipList records the new origin.
  return origin.x != reported_origin_.x || origin.y != reported_origin_.y;
}

WindowClip SdlDisplayOutput::GetClipList() {
  WindowClip clip;
  if (window_ != nullptr) SDL_GetWindowPosition(window_, &clip.origin_x, &clip.origin_y);
  // Recording the origin here is what makes IsClipListChanged false again.
  reported_origin_ = {clip.origin_x, clip.origin_y};
  // SDL does not tell which parts of a window other windows cover: all of it counts as seen,
  // and the window system keeps covered parts from being drawn.
  clip.visible.push_back(
      {clip.origin_x, clip.origin_y, clip.origin_x + kScreenWidth, clip.origin_y + kScreenHeight});
  return clip;
}

void SdlDisplayOutput::Present(const FrameView& frame, std::span<const core::Rect> rects) {
  if (!initialized_) throw DisplayError(DDERR_SURFACELOST, "The display is not initialised");
  // For example, an RGB565 frame after a 32-bit set-up throws.
  if (frame.format != format_ || frame.width != kScreenWidth || frame.height != kScreenHeight) {
    throw DisplayError(DDERR_INVALIDPIXELFORMAT, "The frame does not match the display");
  }
  clipped_.clear();
  for (const core::Rect& rect : rects) {
    // Rectangles that reach outside the screen are skipped whole rather than trimmed: a rectangle
    // with right 801 is dropped entirely.
    if (rect.Empty() || rect.left < 0 || rect.top < 0 || rect.right > kScreenWidth ||
        rect.bottom > kScreenHeight) {
      continue;
    }
    // Edges become SDL's position and size: left 10 and right 30 give x 10 and w 20.
    clipped_.push_back({rect.left, rect.top, rect.Width(), rect.Height()});
  }
  // When no rectangle is left, nothing is copied or presented.
  if (clipped_.empty()) return;
  if (full_screen_) {
    PresentFullScreen(frame);
  } else {
    PresentWindowed(frame);
  }
}

void SdlDisplayOutput::PresentWindowed(const FrameView& frame) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) Throw(DDERR_SURFACELOST, "Cannot reach the window surface");
  // The surface wraps the frame's pixels without copying them, so it is freed on every way out,
  // including a failed blit.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(frame.pixels), frame.width, frame.height, BitsPerPixel(frame.format),
      frame.pitch, SdlFormat(frame.format));
  if (source == nullptr) Throw(DDERR_OUTOFMEMORY, "Cannot wrap the frame");
  for (SDL_Rect& rect : clipped_) {
    // SDL_BlitSurface may rewrite its destination rectangle, so each blit gets a copy and clipped_
    // stays intact as the list of areas to update.
    SDL_Rect destination = rect;
    if (SDL_BlitSurface(source, &rect, target, &destination) != 0) {
      SDL_FreeSurface(source);
      Throw(DDERR_SURFACELOST, "Cannot copy the frame");
    }
  }
  SDL_FreeSurface(source);
  if (SDL_UpdateWindowSurfaceRects(window_, clipped_.data(), static_cast<int>(clipped_.size())) !=
      0) {
    Throw(DDERR_SURFACELOST, "Cannot present the frame");
  }
}

void SdlDisplayOutput::PresentFullScreen(const FrameView& frame) {
  const int bytes = BytesPerPixel(frame.format);
  for (const SDL_Rect& rect : clipped_) {
    // Points at the rectangle's first pixel. For example, x 10 and y 2 in a 32-bit frame with
    // pitch 3200 start 2*3200+10*4 = 6440 bytes in, and rows are read at the frame's pitch.
    const uint8_t* start = frame.pixels + static_cast<size_t>(rect.y) * frame.pitch +
                           static_cast<size_t>(rect.x) * bytes;
    if (SDL_UpdateTexture(texture_, &rect, start, frame.pitch) != 0) {
      Throw(DDERR_SURFACELOST, "Cannot update the back buffer");
    }
  }
  // The whole texture is drawn each time, so areas outside this frame's rectangles show what
  // earlier updates left there.
  SDL_RenderClear(renderer_);
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) {
    Throw(DDERR_SURFACELOST, "Cannot copy the back buffer");
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace sw::platform
