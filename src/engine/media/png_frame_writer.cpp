/*
 * Writes a frame as a PNG by feeding the encoder one row at a time, converted to 8-bit RGB on
 * demand. The encoder asks for a row by index, and ExpandRow fills a single reused buffer from the
 * frame. Only after encoding succeeds are the bytes passed to the atomic file write, so a failed
 * encode never touches the file.
 */
#include "engine/media/png_frame_writer.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/media/picture.h"
#include "platform/safe_file.h"

namespace sw::media {

namespace {

// Any format other than kXrgb8888 is read as 5-6-5. Its fields are widened by copying their top
// bits into the empty low bits, so the extremes map exactly: red 31 becomes 248 | 7 = 255, green
// 63 becomes 252 | 3 = 255, and 0 stays 0.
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

}  // namespace

void WriteFramePng(const platform::FrameView& frame, const std::filesystem::path& path) {
  // One row of width x 3 bytes. Each callback call overwrites it, so the pointer returned for row
  // y holds that row only until the next call.
  std::vector<uint8_t> rgb(static_cast<size_t>(frame.width) * 3);
  std::vector<uint8_t> encoded;
  try {
    encoded = EncodePng({frame.width, frame.height, PngColour::kRgb,
                         [&](int y) {
                           ExpandRow(frame, y, rgb.data());
                           return rgb.data();
                         }},
                        PngEffort::kFastest);
  } catch (const PictureError&) {
    throw std::runtime_error("Cannot encode PNG file " + path.string());
  }
  platform::WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
}

}  // namespace sw::media
