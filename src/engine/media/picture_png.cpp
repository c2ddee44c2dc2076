#include <png.h>

#include <string>

#include "engine/media/picture.h"

namespace sw::media {

namespace {

void CheckSize(png_uint_32 width, png_uint_32 height) {
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      int64_t{width} * height > kMaxPicturePixels) {
    throw PictureError("PNG picture too large: " + std::to_string(width) + " x " +
                       std::to_string(height));
  }
}

// libpng's simplified reader handles every colour type, depth and interlacing, and reports
// damage through its return value instead of a long jump through our frames.
class PngImage {
 public:
  PngImage() { image_.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image* operator->() { return &image_; }
  png_image* get() { return &image_; }
  [[noreturn]] void Fail() const { throw PictureError(std::string("PNG: ") + image_.message); }

 private:
  png_image image_{};
};

}  // namespace

Picture DecodePng(std::span<const uint8_t> bytes) {
  PngImage image;
  if (png_image_begin_read_from_memory(image.get(), bytes.data(), bytes.size()) == 0) {
    image.Fail();
  }
  CheckSize(image->width, image->height);
  Picture picture;
  picture.width = static_cast<int>(image->width);
  picture.height = static_cast<int>(image->height);
  picture.has_alpha = (image->format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image->format = PNG_FORMAT_RGBA;
  picture.rgba.resize(PNG_IMAGE_SIZE(*image.get()));
  if (png_image_finish_read(image.get(), nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    image.Fail();
  }
  return picture;
}

}  // namespace sw::media
