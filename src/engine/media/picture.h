// Decoding and encoding of PNG and JPEG pictures. Pixels are 8-bit RGBA rows; the decoders
// refuse damaged or oversized input with PictureError and never read past the bytes they are
// given.
#pragma once

#include <cstdint>
#include <functional>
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
  uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// One byte per pixel, such as an alpha mask.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> grey;
};

// Throws PictureError unless 0 < side <= kMaxPictureSide and the area is within bounds.
void CheckPictureSize(int64_t width, int64_t height, const char* what);
// A blank (transparent black) picture; throws PictureError for a size out of bounds.
Picture BlankPicture(int width, int height);

Picture DecodePng(std::span<const uint8_t> bytes);
// Any PNG read as grey levels; a grey file keeps its bytes exactly.
GreyPicture DecodePngGrey(std::span<const uint8_t> bytes);
Picture DecodeJpeg(std::span<const uint8_t> bytes);

enum class PngColour { kGrey = 1, kRgb = 3, kRgba = 4 };
// kSmallest for what is shipped, kFastest for what is only cached on the player's disk.
enum class PngEffort { kSmallest, kFastest };

// What the PNG encoder reads: `row(y)` gives width x channels bytes of row y, valid until the
// next call.
struct PngRows {
  int width = 0;
  int height = 0;
  PngColour colour = PngColour::kRgba;
  std::function<const uint8_t*(int y)> row;
};

std::vector<uint8_t> EncodePng(const PngRows& rows, PngEffort effort);
std::vector<uint8_t> EncodePng(const Picture& picture, PngEffort effort);
std::vector<uint8_t> EncodePng(const GreyPicture& picture, PngEffort effort);
// The colour of the picture as a baseline JPEG; alpha is ignored. Quality 0..100.
std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality);

}  // namespace sw::media
