// Presentation of the composed frame on the screen, in a window or in full screen.
#pragma once

#include <span>
#include <string>

#include "platform/frame_view.h"
#include "platform/rect.h"

namespace sw::platform {

class DisplayOutput {
 public:
  virtual ~DisplayOutput() = default;
  // Prepares presentation in the window's current mode. Returns false with the reason in
  // *error when the display cannot be used at this depth.
  virtual bool Initialize(bool full_screen, int bits_per_pixel, std::string* error) = 0;
  virtual void Release() = 0;
  virtual bool Initialized() const = 0;
  // The pixel format the frame must be composed in.
  virtual PixelFormat Format() const = 0;
  // Copies the rectangles of the frame to the screen; throws std::runtime_error on failure.
  virtual void Present(const FrameView& frame, std::span<const Rect> rects) = 0;
};

}  // namespace sw::platform
