// A picture in system memory in the display's pixel format; the frame is composed in one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/frame_view.h"

namespace sw::media {

class FrameBuffer {
 public:
  FrameBuffer(int width, int height, platform::PixelFormat format);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }
  platform::PixelFormat Format() const { return format_; }
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
  platform::FrameView View() const;

 private:
  int width_;
  int height_;
  platform::PixelFormat format_;
  int pitch_;
  std::vector<uint8_t> pixels_;
};

}  // namespace sw::media
