// Presentation of the composed frame on the screen, in a window or in full screen.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "platform/display_result_code.h"
#include "platform/frame_view.h"

namespace sw::platform {

// A failure of the display while the game runs, with its result code and the platform's own
// words for it.
class DisplayError : public std::runtime_error {
 public:
  DisplayError(DisplayResult code, const std::string& detail)
      : std::runtime_error(detail), code_(code) {}
  DisplayResult Code() const { return code_; }

 private:
  DisplayResult code_;
};

// The parts of the game window that can be seen, in screen coordinates, and where the
// window's client area starts on the screen.
struct WindowClip {
  int origin_x = 0;
  int origin_y = 0;
  std::vector<core::Rect> visible;
};

class DisplayOutput {
 public:
  virtual ~DisplayOutput() = default;
  // Prepares presentation in the window's current mode. Returns DD_OK, or the code of the
  // step that failed with the platform's reason in *detail.
  virtual DisplayResult Initialize(bool full_screen, int bits_per_pixel, std::string* detail) = 0;
  virtual void Release() = 0;
  virtual bool Initialized() const = 0;
  // The pixel format the frame must be composed in.
  virtual PixelFormat Format() const = 0;
  // Gets the screen back after the window was lost (another program took the display, the
  // desktop changed); the caller presents the whole frame after it.
  virtual DisplayResult Restore(std::string* detail) = 0;
  // Windowed: whether the visible parts of the window changed since they were last read.
  virtual bool IsClipListChanged() = 0;
  virtual WindowClip GetClipList() = 0;
  // Copies the rectangles of the frame to the screen; a rectangle reaching outside the screen
  // is dropped. Throws DisplayError on failure.
  virtual void Present(const FrameView& frame, std::span<const core::Rect> rects) = 0;
};

}  // namespace sw::platform
