#include <png.h>

#include <csetjmp>
#include <string>

#include "engine/media/picture.h"

namespace sw::media {

namespace {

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

// Reads the header and checks the size; the caller sets the output format and finishes.
void BeginRead(PngImage& image, std::span<const uint8_t> bytes) {
  if (png_image_begin_read_from_memory(image.get(), bytes.data(), bytes.size()) == 0) {
    image.Fail();
  }
  CheckPictureSize(image->width, image->height, "PNG");
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

int ColourType(PngColour colour) {
  switch (colour) {
    case PngColour::kGrey:
      return PNG_COLOR_TYPE_GRAY;
    case PngColour::kRgb:
      return PNG_COLOR_TYPE_RGB;
    case PngColour::kRgba:
      break;
  }
  return PNG_COLOR_TYPE_RGB_ALPHA;
}

// libpng reports errors by a long jump back into this frame, so it holds no objects with
// destructors.
bool Encode(png_structp png, png_infop info, const PngRows& rows, PngEffort effort,
            std::vector<uint8_t>* encoded) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, encoded, AppendBytes, FlushNothing);
  if (effort == PngEffort::kFastest) {
    // One filter and the quickest deflate keep most of what a full search saves (a third of
    // the raw size against a quarter) at a fifth of its time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
  } else {
    png_set_compression_level(png, 9);
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width),
               static_cast<png_uint_32>(rows.height), 8, ColourType(rows.colour),
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < rows.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(rows.row(y)));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Picture DecodePng(std::span<const uint8_t> bytes) {
  PngImage image;
  BeginRead(image, bytes);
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

GreyPicture DecodePngGrey(std::span<const uint8_t> bytes) {
  PngImage image;
  BeginRead(image, bytes);
  GreyPicture picture;
  picture.width = static_cast<int>(image->width);
  picture.height = static_cast<int>(image->height);
  image->format = PNG_FORMAT_GRAY;
  picture.grey.resize(PNG_IMAGE_SIZE(*image.get()));
  if (png_image_finish_read(image.get(), nullptr, picture.grey.data(), 0, nullptr) == 0) {
    image.Fail();
  }
  return picture;
}

std::vector<uint8_t> EncodePng(const PngRows& rows, PngEffort effort) {
  CheckPictureSize(rows.width, rows.height, "PNG");
  std::vector<uint8_t> encoded;
  encoded.reserve(static_cast<size_t>(rows.width) * rows.height);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool encoded_ok = info != nullptr && Encode(png, info, rows, effort, &encoded);
  png_destroy_write_struct(&png, &info);
  if (!encoded_ok) throw PictureError("PNG: cannot encode the picture");
  encoded.shrink_to_fit();
  return encoded;
}

}  // namespace sw::media
