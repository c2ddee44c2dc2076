/*
 * Allocates a zero-filled pixel buffer with tightly packed rows in a given pixel format, and
 * exposes it to the platform layer as a view.
 */
#include "engine/media/frame_buffer.h"

#include <stdexcept>

namespace sw::media {

FrameBuffer::FrameBuffer(int width, int height, platform::PixelFormat format)
    : width_(width), height_(height), format_(format) {
  // Each side must be between 1 and 16384, checked before any allocation.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    throw std::invalid_argument("[FrameBuffer] bad size " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
  // Rows carry no padding. For example, 640 pixels at 4 bytes per pixel give a pitch of 2560.
  pitch_ = width * platform::BytesPerPixel(format);
  // Both factors are widened to size_t before multiplying.
  pixels_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height), 0);
}

platform::FrameView FrameBuffer::View() const {
  return {pixels_.data(), width_, height_, pitch_, format_};
}

}  // namespace sw::media
