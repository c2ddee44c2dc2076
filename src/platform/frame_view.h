// A system-memory frame as the display output sees it: the game composes here, the
// platform copies the changed rectangles to the screen.
#pragma once

#include <cstdint>

namespace sw::platform {

enum class PixelFormat {
  kXrgb8888,  // 32 bits, "B8G8R8"
  kRgb565,    // 16 bits, "B5G6R5"
};

inline int BytesPerPixel(PixelFormat format) {
  return format == PixelFormat::kXrgb8888 ? 4 : 2;
}
inline int BitsPerPixel(PixelFormat format) {
  return BytesPerPixel(format) * 8;
}
inline const char* PixelFormatName(PixelFormat format) {
  return format == PixelFormat::kXrgb8888 ? "B8G8R8" : "B5G6R5";
}

struct FrameView {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  PixelFormat format = PixelFormat::kXrgb8888;
};

}  // namespace sw::platform
