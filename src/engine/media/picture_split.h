// The packed form of a picture with transparency: its colours as a JPEG and its alpha as a
// grey PNG mask, and the way back to one PNG with alpha.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sw::media {

struct SplitPicture {
  std::vector<uint8_t> jpeg;
  std::vector<uint8_t> mask;  // grey PNG, one byte of alpha per pixel
};

// The colours at the given JPEG quality (90 when it is 255 or more) and the alpha as a mask.
// A picture without transparency gets an opaque mask.
SplitPicture SplitPNG(std::span<const uint8_t> png, int quality);
// One PNG with alpha: the colours of the JPEG or PNG, the alpha of the mask. Throws
// PictureError when a part is damaged or the two differ in size.
std::vector<uint8_t> JoinJPGMask(std::span<const uint8_t> jpeg, std::span<const uint8_t> mask);
std::vector<uint8_t> JoinPNGMask(std::span<const uint8_t> png, std::span<const uint8_t> mask);

}  // namespace sw::media
