#include "platform/sdl/sdl_display_output.h"

#include <stdexcept>
#include <string>

namespace sw::platform {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

Uint32 SdlFormat(PixelFormat format) {
  return format == PixelFormat::kXrgb8888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565;
}

[[noreturn]] void ThrowSdlError(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

bool SdlDisplayOutput::Initialize(bool full_screen, int bits_per_pixel, std::string* error) {
  Release();
  if (window_ == nullptr) {
    *error = "No display for the game window";
    return false;
  }
  full_screen_ = full_screen;
  if (!full_screen) {
    // The window's frame keeps the desktop's format, whatever the depth asked for.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      *error = std::string("Cannot reach the window surface: ") + SDL_GetError();
      return false;
    }
    format_ = surface->format->BitsPerPixel == 16 ? PixelFormat::kRgb565 : PixelFormat::kXrgb8888;
    initialized_ = true;
    return true;
  }
  if (bits_per_pixel != 16 && bits_per_pixel != 32) {
    *error = "Unsupported colour depth " + std::to_string(bits_per_pixel);
    return false;
  }
  format_ = bits_per_pixel == 16 ? PixelFormat::kRgb565 : PixelFormat::kXrgb8888;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    *error = std::string("Cannot create the full-screen renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  texture_ = SDL_CreateTexture(renderer_, SdlFormat(format_), SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    *error = std::string("Cannot create the back buffer: ") + SDL_GetError();
    Release();
    return false;
  }
  initialized_ = true;
  return true;
}

void SdlDisplayOutput::Release() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  initialized_ = false;
}

void SdlDisplayOutput::Present(const FrameView& frame, std::span<const Rect> rects) {
  if (!initialized_) throw std::runtime_error("The display is not initialised");
  if (frame.format != format_ || frame.width != kScreenWidth || frame.height != kScreenHeight) {
    throw std::runtime_error("The frame does not match the display");
  }
  // A rectangle reaching outside the screen is dropped.
  clipped_.clear();
  for (const Rect& rect : rects) {
    if (rect.Empty() || rect.left < 0 || rect.top < 0 || rect.right > kScreenWidth ||
        rect.bottom > kScreenHeight) {
      continue;
    }
    clipped_.push_back({rect.left, rect.top, rect.Width(), rect.Height()});
  }
  if (clipped_.empty()) return;
  if (full_screen_) {
    PresentFullScreen(frame);
  } else {
    PresentWindowed(frame);
  }
}

void SdlDisplayOutput::PresentWindowed(const FrameView& frame) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) ThrowSdlError("Cannot reach the window surface");
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(frame.pixels), frame.width, frame.height, BitsPerPixel(frame.format),
      frame.pitch, SdlFormat(frame.format));
  if (source == nullptr) ThrowSdlError("Cannot wrap the frame");
  for (SDL_Rect& rect : clipped_) {
    SDL_Rect destination = rect;
    if (SDL_BlitSurface(source, &rect, target, &destination) != 0) {
      SDL_FreeSurface(source);
      ThrowSdlError("Cannot copy the frame");
    }
  }
  SDL_FreeSurface(source);
  if (SDL_UpdateWindowSurfaceRects(window_, clipped_.data(), static_cast<int>(clipped_.size())) !=
      0) {
    ThrowSdlError("Cannot present the frame");
  }
}

void SdlDisplayOutput::PresentFullScreen(const FrameView& frame) {
  const int bytes = BytesPerPixel(frame.format);
  for (const SDL_Rect& rect : clipped_) {
    const uint8_t* start = frame.pixels + static_cast<size_t>(rect.y) * frame.pitch +
                           static_cast<size_t>(rect.x) * bytes;
    if (SDL_UpdateTexture(texture_, &rect, start, frame.pitch) != 0) {
      ThrowSdlError("Cannot update the back buffer");
    }
  }
  SDL_RenderClear(renderer_);
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) {
    ThrowSdlError("Cannot copy the back buffer");
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace sw::platform
