// Auto-image scripts from any bytes, drawing from a folder of two small pictures: each script
// either fails with PictureError or gives a picture within the size limits.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/auto_image.h"
#include "engine/media/picture.h"

namespace {

using namespace sw::media;

// Fills each RGBA byte with shade + i * 37, wrapped to 8 bits, so neighbouring bytes differ: shade
// 10 gives 10, 47, 84, 121, and then at i = 7 it wraps to 13. The picture is then encoded as PNG.
std::vector<uint8_t> Tile(int width, int height, uint8_t shade) {
  Picture picture = BlankPicture(width, height);
  for (size_t i = 0; i < picture.rgba.size(); ++i) {
    picture.rgba[i] = static_cast<uint8_t>(shade + i * 37);
  }
  return EncodePng(picture, PngEffort::kFastest);
}

// Built on the first call and kept for every later run. "B.jpg" is a 4 x 4 tile that goes through
// PNG and back and is then stored as JPEG at quality 80.
const std::map<std::string, std::vector<uint8_t>>& Pictures() {
  static const std::map<std::string, std::vector<uint8_t>> pictures = {
      {"A.PNG", Tile(5, 3, 10)}, {"B.jpg", EncodeJpeg(DecodePng(Tile(4, 4, 200)), 80)}};
  return pictures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    const AutoImageResult result = RunAutoImage(
        script, [](const std::string& name) -> std::optional<std::span<const uint8_t>> {
          // std::map::find needs an exact match, so a script must use "A.PNG" or "B.jpg" with this
          // same case. Any other name gets nullopt.
          const auto found = Pictures().find(name);
          if (found == Pictures().end()) return std::nullopt;
          // The span points into the static map, so it stays valid after the lambda returns.
          return std::span<const uint8_t>(found->second);
        });
    const Picture& picture = result.picture;
    // The buffer must hold exactly four bytes per pixel: for example, 5 x 3 needs 60.
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxPictureSide ||
        picture.height > kMaxPictureSide ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
      __builtin_trap();
    }
  } catch (const PictureError&) {
  }
  return 0;
}
