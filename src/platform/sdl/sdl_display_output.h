// Presents the frame through SDL: in a window by copying the dirty rectangles into the window
// surface, in full screen through a streaming texture that plays the back buffer.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/display_output.h"

namespace sw::platform {

class SdlDisplayOutput final : public DisplayOutput {
 public:
  explicit SdlDisplayOutput(SDL_Window* window) : window_(window) {}
  ~SdlDisplayOutput() override { Release(); }
  SdlDisplayOutput(const SdlDisplayOutput&) = delete;
  SdlDisplayOutput& operator=(const SdlDisplayOutput&) = delete;

  DisplayResult Initialize(bool full_screen, int bits_per_pixel, std::string* detail) override;
  void Release() override;
  bool Initialized() const override { return initialized_; }
  PixelFormat Format() const override { return format_; }
  DisplayResult Restore(std::string* detail) override;
  bool IsClipListChanged() override;
  WindowClip GetClipList() override;
  void Present(const FrameView& frame, std::span<const core::Rect> rects) override;

 private:
  DisplayResult InitializeWindowed(std::string* detail);
  DisplayResult InitializeFullScreen(int bits_per_pixel, std::string* detail);
  // The renderer and its streaming texture, the full-screen back buffer.
  DisplayResult CreateBackBuffer(std::string* detail);
  void ReleaseBackBuffer();
  void PresentWindowed(const FrameView& frame);
  void PresentFullScreen(const FrameView& frame);

  SDL_Window* window_;
  bool initialized_ = false;
  bool full_screen_ = false;
  PixelFormat format_ = PixelFormat::kXrgb8888;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Where the client area was when the clip list was last read; x = INT_MIN before that.
  SDL_Point reported_origin_{-2147483647 - 1, 0};
  // The screen-clipped pieces of this frame's rectangles, kept to spare an allocation a frame.
  std::vector<SDL_Rect> clipped_;
};

}  // namespace sw::platform
