/*
 * Writes RgbaImages to PNG or JPEG and reads PNG files back. Both writers encode into memory, with
 * libpng's simplified API or with libjpeg, then hand the buffer to WriteBytes, which replaces the
 * file. ReadPng has libpng convert any PNG it accepts into 8-bit RGBA, straight into a new image.
 * Errors from either library come back as std::runtime_error naming the path.
 */
#include "picture_files.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <cstdio>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw::content {

namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Checking the stream once at the end catches both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WritePng(const RgbaImage& image, const std::filesystem::path& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  const void* pixels = image.Pixels().data();
  // The first call, with a null buffer, only measures the encoded size. The second encodes into
  // the buffer, and the resize trims it to the size actually written. A row stride of 0 means the
  // rows are packed.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr)) {
    throw std::runtime_error("cannot encode " + path.string() + ": " + png.message);
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr)) {
    throw std::runtime_error("cannot encode " + path.string() + ": " + png.message);
  }
  bytes.resize(size);
  WriteBytes(path, bytes);
}

void WriteJpeg(const RgbaImage& image, const std::filesystem::path& path, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  // libjpeg's default error_exit ends the program. This captureless lambda formats the message and
  // throws instead, and the catch below picks it up.
  errors.error_exit = [](j_common_ptr common) {
    char message[JMSG_LENGTH_MAX];
    (*common->err->format_message)(common, message);
    throw std::runtime_error(message);
  };
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  try {
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.Width());
    info.image_height = static_cast<JDIMENSION>(image.Height());
    // Only red, green and blue are written; alpha is dropped.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Passing TRUE keeps the quantisation tables within baseline JPEG limits.
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.Width()) * 3);
    while (info.next_scanline < info.image_height) {
      const int y = static_cast<int>(info.next_scanline);
      for (int x = 0; x < image.Width(); ++x) {
        const Rgba& p = image.At(x, y);
        row[x * 3] = p.r;
        row[x * 3 + 1] = p.g;
        row[x * 3 + 2] = p.b;
      }
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
  } catch (const std::exception& error) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw std::runtime_error("cannot encode " + path.string() + ": " + error.what());
  }
  jpeg_destroy_compress(&info);
  // The bytes are copied out before the library's buffer is freed.
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  WriteBytes(path, bytes);
}

RgbaImage ReadPng(const std::filesystem::path& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    throw std::runtime_error("cannot read " + path.string() + ": " + png.message);
  }
  // The format is set after reading the header, so finish_read converts whatever the file holds to
  // RGBA.
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  void* pixels = image.Data();
  // On failure the png_image is freed explicitly before throwing.
  if (!png_image_finish_read(&png, nullptr, pixels, 0, nullptr)) {
    png_image_free(&png);
    throw std::runtime_error("cannot read " + path.string() + ": " + png.message);
  }
  return image;
}

}  // namespace sw::content
