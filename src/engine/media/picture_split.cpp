/*
 * Splits a decoded PNG into a JPEG of its colours and a grey PNG of its alpha, and joins a JPEG or
 * PNG with such a mask back into one RGBA PNG. Both joins go through JoinMask, which overwrites
 * each pixel's alpha with the matching mask byte.
 */
#include "engine/media/picture_split.h"

#include <string>

#include "engine/media/picture.h"

namespace sw::media {

namespace {

constexpr int kDefaultQuality = 90;

// colours is taken by value so that its alpha bytes can be overwritten. The size check keeps i * 4
// + 3 inside rgba.
std::vector<uint8_t> JoinMask(Picture colours, std::span<const uint8_t> mask_png,
                              const char* method) {
  const GreyPicture mask = DecodePngGrey(mask_png);
  if (mask.width != colours.width || mask.height != colours.height) {
    throw PictureError(std::string("[TPNGMorf.") + method + "] The mask is " +
                       std::to_string(mask.width) + " x " + std::to_string(mask.height) +
                       ", the picture " + std::to_string(colours.width) + " x " +
                       std::to_string(colours.height));
  }
  for (size_t i = 0; i < mask.grey.size(); ++i) colours.rgba[i * 4 + 3] = mask.grey[i];
  return EncodePng(colours, PngEffort::kFastest);
}

}  // namespace

SplitPicture SplitPNG(std::span<const uint8_t> png, int quality) {
  const Picture picture = DecodePng(png);
  GreyPicture alpha{picture.width, picture.height, {}};
  alpha.grey.resize(static_cast<size_t>(picture.width) * picture.height);
  // Byte 3 of each RGBA pixel is its alpha, which is 255 in a picture without transparency; that
  // gives the opaque mask.
  for (size_t i = 0; i < alpha.grey.size(); ++i) alpha.grey[i] = picture.rgba[i * 4 + 3];
  // Quality 255 or more becomes 90. Other values go to EncodeJpeg, which throws outside 0..100, so
  // 101..254 fail.
  return {EncodeJpeg(picture, quality >= 255 ? kDefaultQuality : quality),
          EncodePng(alpha, PngEffort::kSmallest)};
}

std::vector<uint8_t> JoinJPGMask(std::span<const uint8_t> jpeg, std::span<const uint8_t> mask) {
  return JoinMask(DecodeJpeg(jpeg), mask, "JoinJPGMask");
}

std::vector<uint8_t> JoinPNGMask(std::span<const uint8_t> png, std::span<const uint8_t> mask) {
  return JoinMask(DecodePng(png), mask, "JoinPNGMask");
}

}  // namespace sw::media
