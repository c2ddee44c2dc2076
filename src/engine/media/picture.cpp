/*
 * Provides size checks, blank pictures, and the PNG encoder overloads that feed a Picture or
 * GreyPicture row by row to the PngRows encoder.
 */
#include <string>

#include "engine/media/picture.h"

namespace sw::media {

void CheckPictureSize(int64_t width, int64_t height, const char* what) {
  // The check runs in 64 bits, so width * height cannot overflow. Example: 8192 x 2048 passes
  // because it equals 4096 * 4096, but 8192 x 8192 fails.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels) {
    throw PictureError(std::string(what) + " picture too large: " + std::to_string(width) + " x " +
                       std::to_string(height));
  }
}

Picture BlankPicture(int width, int height) {
  CheckPictureSize(width, height, "Blank");
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.has_alpha = true;
  picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  return picture;
}

std::vector<uint8_t> EncodePng(const Picture& picture, PngEffort effort) {
  const size_t stride = static_cast<size_t>(picture.width) * 4;
  // The row callback points into the picture's own buffer at y * width * 4, so the picture must
  // outlive the call.
  return EncodePng({picture.width, picture.height, PngColour::kRgba,
                    [&](int y) { return picture.rgba.data() + stride * y; }},
                   effort);
}

std::vector<uint8_t> EncodePng(const GreyPicture& picture, PngEffort effort) {
  const size_t stride = static_cast<size_t>(picture.width);
  return EncodePng({picture.width, picture.height, PngColour::kGrey,
                    [&](int y) { return picture.grey.data() + stride * y; }},
                   effort);
}

}  // namespace sw::media
