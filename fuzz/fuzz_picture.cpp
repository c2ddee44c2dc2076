// Picture loading from any bytes: each decoder either refuses them with PictureError or gives
// a picture within the size limits, which then loads into a surface and draws.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/media/picture.h"
#include "engine/media/surf_engine.h"

namespace {

void LoadAndDraw(const sw::media::Picture& picture, bool with_mask) {
  using namespace sw::media;
  using namespace sw::data;
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxPictureSide ||
      picture.height > kMaxPictureSide ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    __builtin_trap();
  }
  SurfaceEngine engine(sw::platform::PixelFormat::kXrgb8888, 64, 64,
                       [](const std::string&, const std::string&) {});
  engine.CreateEmptySurface("screen", 64, 64);
  engine.AddPicture("picture", "fuzz", picture, with_mask);
  engine.DrawWithAlphaChannel("picture", "screen", -3, -5, 200, std::nullopt, 0x336699, 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  try {
    LoadAndDraw(sw::media::DecodePng(bytes), true);
  } catch (const sw::media::PictureError&) {
  }
  try {
    LoadAndDraw(sw::media::DecodeJpeg(bytes), false);
  } catch (const sw::media::PictureError&) {
  }
  return 0;
}
