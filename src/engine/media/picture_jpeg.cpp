// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>
#include <string>

#include "engine/media/picture.h"

namespace sw::media {

namespace {

// A progressive file can ask for an unbounded number of scans; real pictures use a handful.
constexpr long kMaxScans = 100;

// base is the first member, so the jpeg_error_mgr pointer that libjpeg holds can be cast back to
// the whole ErrorManager.
struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's exit on error. It keeps the formatted message and jumps back to the setjmp of
// the step that is running, which then returns false.
void ExitWithError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are dropped; only fatal errors stop the work.
void IgnoreMessage(j_common_ptr, int) {}

// libjpeg calls this as decoding proceeds. Past 100 scans it fails the way a library error does,
// but with its own message.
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

// setjmp must sit in the frame that makes the library calls. RGBA output makes each row width * 4
// bytes, which matches Picture.
bool ReadHeader(Decoder& decoder, const uint8_t* data, unsigned long size) {
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_mem_src(&decoder.cinfo, data, size);
  jpeg_read_header(&decoder.cinfo, TRUE);
  decoder.cinfo.out_color_space = JCS_EXT_RGBA;
  return true;
}

// rgba must hold output_width * output_height * 4 bytes. Each row is decoded straight into its
// place.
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

// Errors of both directions end in a long jump with the library's message kept.
jpeg_error_mgr* InstallErrors(ErrorManager& errors) {
  jpeg_error_mgr* base = jpeg_std_error(&errors.base);
  errors.base.error_exit = ExitWithError;
  errors.base.emit_message = IgnoreMessage;
  // The message starts empty for each new manager.
  errors.message[0] = '\0';
  return base;
}

class DecoderGuard {
 public:
  explicit DecoderGuard(Decoder& decoder) : decoder_(decoder) {
    // The error manager is set before jpeg_create_decompress, which reports through cinfo.err. The
    // progress hook applies the scan limit to every decode.
    decoder.cinfo.err = InstallErrors(decoder.errors);
    jpeg_create_decompress(&decoder.cinfo);
    decoder.progress.progress_monitor = LimitScans;
    decoder.cinfo.progress = &decoder.progress;
  }
  // Releases the library's memory on every path, including after a failed jump.
  ~DecoderGuard() { jpeg_destroy_decompress(&decoder_.cinfo); }
  DecoderGuard(const DecoderGuard&) = delete;
  DecoderGuard& operator=(const DecoderGuard&) = delete;

 private:
  Decoder& decoder_;
};

struct Encoder {
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  unsigned char* output = nullptr;  // malloc'ed by the library's memory destination
  unsigned long output_size = 0;
};

bool WritePixels(Encoder& encoder, const Picture& picture, int quality) {
  if (setjmp(encoder.errors.jump)) return false;
  jpeg_mem_dest(&encoder.cinfo, &encoder.output, &encoder.output_size);
  encoder.cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  encoder.cinfo.image_height = static_cast<JDIMENSION>(picture.height);
  encoder.cinfo.input_components = 4;
  // JCS_EXT_RGBX reads 4 bytes a pixel and skips the fourth, so alpha never reaches the file.
  encoder.cinfo.in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(&encoder.cinfo);
  jpeg_set_quality(&encoder.cinfo, quality, TRUE);
  jpeg_start_compress(&encoder.cinfo, TRUE);
  const size_t stride = static_cast<size_t>(picture.width) * 4;
  while (encoder.cinfo.next_scanline < encoder.cinfo.image_height) {
    // JSAMPROW is a pointer to non-const data, hence the cast.
    JSAMPROW row = const_cast<JSAMPROW>(picture.rgba.data() + encoder.cinfo.next_scanline * stride);
    jpeg_write_scanlines(&encoder.cinfo, &row, 1);
  }
  jpeg_finish_compress(&encoder.cinfo);
  return true;
}

class EncoderGuard {
 public:
  explicit EncoderGuard(Encoder& encoder) : encoder_(encoder) {
    encoder.cinfo.err = InstallErrors(encoder.errors);
    jpeg_create_compress(&encoder.cinfo);
  }
  ~EncoderGuard() {
    jpeg_destroy_compress(&encoder_.cinfo);
    // std::free does nothing when no output was made, because output starts out null.
    std::free(encoder_.output);
  }
  EncoderGuard(const EncoderGuard&) = delete;
  EncoderGuard& operator=(const EncoderGuard&) = delete;

 private:
  Encoder& encoder_;
};

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality) {
  CheckPictureSize(picture.width, picture.height, "JPEG");
  if (quality < 0 || quality > 100) {
    throw PictureError("JPEG: quality " + std::to_string(quality) + " out of 0..100");
  }
  // Value-initialising leaves output null and output_size zero until the memory destination fills
  // them.
  Encoder encoder{};
  const EncoderGuard guard(encoder);
  if (!WritePixels(encoder, picture, quality)) {
    throw PictureError(std::string("JPEG: ") + encoder.errors.message);
  }
  // The bytes are copied into the vector before the guard's destructor frees the library's buffer.
  return {encoder.output, encoder.output + encoder.output_size};
}

Picture DecodeJpeg(std::span<const uint8_t> bytes) {
  // Empty input is refused before libjpeg sees it.
  if (bytes.empty()) throw PictureError("JPEG: empty input");
  Decoder decoder{};
  const DecoderGuard guard(decoder);
  if (!ReadHeader(decoder, bytes.data(), bytes.size())) {
    throw PictureError(std::string("JPEG: ") + decoder.errors.message);
  }
  const auto width = decoder.cinfo.image_width, height = decoder.cinfo.image_height;
  // The size is checked after the header is read and before the pixel buffer is allocated, so an
  // oversized header allocates nothing.
  CheckPictureSize(width, height, "JPEG");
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
