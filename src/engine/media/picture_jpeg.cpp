// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <string>

#include "engine/media/picture.h"

namespace sw::media {

namespace {

// A progressive file can ask for an unbounded number of scans; real pictures use a handful.
constexpr long kMaxScans = 100;

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ExitWithError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

void LimitScans(j_common_ptr cinfo) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decompress->is_decompressor && decompress->input_scan_number > kMaxScans) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(errors->message, sizeof(errors->message), "too many scans");
    std::longjmp(errors->jump, 1);
  }
}

// libjpeg reports errors by a long jump back into this frame, so it holds no objects with
// destructors; the caller owns the output and has sized it from the header.
struct Decoder {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  jpeg_progress_mgr progress;
};

bool ReadHeader(Decoder& decoder, const uint8_t* data, unsigned long size) {
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_mem_src(&decoder.cinfo, data, size);
  jpeg_read_header(&decoder.cinfo, TRUE);
  decoder.cinfo.out_color_space = JCS_EXT_RGBA;
  return true;
}

bool ReadPixels(Decoder& decoder, uint8_t* rgba) {
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_start_decompress(&decoder.cinfo);
  const size_t stride = static_cast<size_t>(decoder.cinfo.output_width) * 4;
  while (decoder.cinfo.output_scanline < decoder.cinfo.output_height) {
    JSAMPROW row = rgba + decoder.cinfo.output_scanline * stride;
    jpeg_read_scanlines(&decoder.cinfo, &row, 1);
  }
  jpeg_finish_decompress(&decoder.cinfo);
  return true;
}

class DecoderGuard {
 public:
  explicit DecoderGuard(Decoder& decoder) : decoder_(decoder) {
    decoder.cinfo.err = jpeg_std_error(&decoder.errors.base);
    decoder.errors.base.error_exit = ExitWithError;
    decoder.errors.base.emit_message = IgnoreMessage;
    decoder.errors.message[0] = '\0';
    jpeg_create_decompress(&decoder.cinfo);
    decoder.progress.progress_monitor = LimitScans;
    decoder.cinfo.progress = &decoder.progress;
  }
  ~DecoderGuard() { jpeg_destroy_decompress(&decoder_.cinfo); }
  DecoderGuard(const DecoderGuard&) = delete;
  DecoderGuard& operator=(const DecoderGuard&) = delete;

 private:
  Decoder& decoder_;
};

}  // namespace

Picture DecodeJpeg(std::span<const uint8_t> bytes) {
  if (bytes.empty()) throw PictureError("JPEG: empty input");
  Decoder decoder{};
  const DecoderGuard guard(decoder);
  if (!ReadHeader(decoder, bytes.data(), bytes.size())) {
    throw PictureError(std::string("JPEG: ") + decoder.errors.message);
  }
  const auto width = decoder.cinfo.image_width, height = decoder.cinfo.image_height;
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      int64_t{width} * height > kMaxPicturePixels) {
    throw PictureError("JPEG picture too large: " + std::to_string(width) + " x " +
                       std::to_string(height));
  }
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.rgba.resize(static_cast<size_t>(width) * height * 4);
  if (!ReadPixels(decoder, picture.rgba.data())) {
    throw PictureError(std::string("JPEG: ") + decoder.errors.message);
  }
  return picture;
}

}  // namespace sw::media
