#include "engine/media/png_frame_writer.h"

#include <png.h>

#include <csetjmp>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/safe_file.h"

namespace sw::media {

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

void ExpandRow(const platform::FrameView& frame, int y, uint8_t* rgb) {
  const uint8_t* row = frame.pixels + static_cast<size_t>(y) * frame.pitch;
  for (int x = 0; x < frame.width; ++x) {
    uint8_t* out = rgb + static_cast<size_t>(x) * 3;
    if (frame.format == platform::PixelFormat::kXrgb8888) {
      uint32_t pixel;
      std::memcpy(&pixel, row + x * 4, 4);
      out[0] = static_cast<uint8_t>(pixel >> 16);
      out[1] = static_cast<uint8_t>(pixel >> 8);
      out[2] = static_cast<uint8_t>(pixel);
    } else {
      uint16_t pixel;
      std::memcpy(&pixel, row + x * 2, 2);
      const int r = (pixel >> 11) & 31, g = (pixel >> 5) & 63, b = pixel & 31;
      out[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
      out[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
      out[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
    }
  }
}

// libpng reports errors by longjmp, so this frame holds no objects with destructors.
bool Encode(png_structp png, png_infop info, const platform::FrameView& frame, uint8_t* rgb,
            std::string* encoded) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, encoded, AppendToString, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    ExpandRow(frame, y, rgb);
    png_write_row(png, rgb);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

void WriteFramePng(const platform::FrameView& frame, const std::filesystem::path& path) {
  std::string encoded;
  std::vector<uint8_t> rgb(static_cast<size_t>(frame.width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool encoded_ok = info != nullptr && Encode(png, info, frame, rgb.data(), &encoded);
  png_destroy_write_struct(&png, &info);
  if (!encoded_ok) throw std::runtime_error("Cannot encode PNG file " + path.string());
  platform::WriteFileAtomically(path, encoded);
}

}  // namespace sw::media
