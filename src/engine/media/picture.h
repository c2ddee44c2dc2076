// Decoding of PNG and JPEG pictures into 8-bit RGBA rows. Both decoders refuse damaged or
// oversized input with PictureError and never read past the bytes they are given.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace sw::media {

// Pictures larger than this are refused before any pixel memory is allocated.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Picture {
  int width = 0;
  int height = 0;
  bool has_alpha = false;     // the file carried transparency; otherwise alpha is 255
  std::vector<uint8_t> rgba;  // width x height x 4 bytes, row-major

  const uint8_t* Pixel(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};

Picture DecodePng(std::span<const uint8_t> bytes);
Picture DecodeJpeg(std::span<const uint8_t> bytes);

}  // namespace sw::media
