/*
 * Builds picture files in memory: an RGBA byte buffer becomes PNG through libpng's simplified
 * write API or JPEG through libjpeg's memory destination, and two helpers move whole byte vectors
 * to and from disk. Both encoders read the buffer as rows of width x 4 bytes, so rgba must hold at
 * least width x height x 4 bytes.
 */
#include "picture_files.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>

namespace sw::media::testing {

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               bool with_alpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels = rgba;
  // For RGB output, bytes i to i+2 of each pixel are copied and the alpha byte at i+3 is skipped.
  if (!with_alpha) {
    image.format = PNG_FORMAT_RGB;
    pixels.clear();
    for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), &rgba[i], &rgba[i + 3]);
  }
  png_alloc_size_t size = 0;
  // The first call passes no buffer, so libpng only reports the size it needs; the second call
  // writes into a buffer of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  bytes.resize(size);
  return bytes;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgba,
                                int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows buffer itself, so the bytes are copied out and the buffer released
  // with free only after compression ends and the object is destroyed.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 4;
  // The RGBX input space reads four-byte pixels and ignores the fourth byte, so alpha never
  // reaches the JPEG.
  cinfo.in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Row n starts n x width x 4 bytes into rgba; for width 8, row 2 starts at byte 64.
    JSAMPROW row = const_cast<uint8_t*>(rgba.data()) + cinfo.next_scanline * width * 4;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sw::media::testing
