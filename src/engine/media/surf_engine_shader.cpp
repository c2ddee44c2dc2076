// Shaders: every destination pixel becomes a weighted 3 x 3 neighbourhood of the source.
#include <algorithm>
#include <cstring>

#include "engine/media/picture_clip.h"
#include "engine/media/shader_kernel.h"
#include "engine/media/surf_engine.h"

namespace sw::media {

void SurfaceEngine::AddShader(const std::string& name, const Picture& picture) {
  // Each shader pixel gets one kernel, made from its red, green and blue bytes; the fourth byte is
  // not read. Shaders are appended without a duplicate check, and FindShader returns the first
  // with the name.
  SurfaceShader shader{name, picture.width, picture.height, {}};
  shader.kernels.reserve(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* rgba = picture.Pixel(x, y);
      shader.kernels.push_back(MakeShaderKernel(rgba[0], rgba[1], rgba[2]));
    }
  }
  shaders_.push_back(std::move(shader));
}

const SurfaceShader* SurfaceEngine::FindShader(std::string_view name) const {
  for (const SurfaceShader& shader : shaders_) {
    if (shader.name == name) return &shader;
  }
  return nullptr;
}

// Neighbours beyond the source's edges repeat its edge pixels.
void SurfaceEngine::DrawShader(std::string_view shader_name, std::string_view source,
                               std::string_view dest, std::optional<core::Rect> rect, int x,
                               int y) {
  const SurfaceShader* shader = FindShader(shader_name);
  const Surface* from = Drawable(source);
  Surface* to = Drawable(dest);
  if (shader == nullptr || from == nullptr || to == nullptr) return;
  // The shader's rectangle, its whole size by default, is clipped to the shader and to the
  // destination.
  const auto clip = ClipPicture(rect.value_or(core::Rect{0, 0, shader->width, shader->height}), x,
                                y, shader->width, shader->height, to->width, to->height);
  if (!clip) return;
  const int bytes = layout_.BytesPerPixel();
  const ChannelLayout* channels[3] = {&layout_.red, &layout_.green, &layout_.blue};
  for (int row = 0; row < clip->height; ++row) {
    const int dy = clip->dest_y + row;
    for (int col = 0; col < clip->width; ++col) {
      const int dx = clip->dest_x + col;
      // The kernel comes from the shader's own pixel, while the neighbourhood is read from the
      // source at the destination coordinates dx, dy.
      const ShaderKernel& kernel =
          shader->kernels[static_cast<size_t>(clip->source_y + row) * shader->width +
                          clip->source_x + col];
      uint32_t sums[3] = {0, 0, 0};
      // k % 3 - 1 and k / 3 - 1 give the column and row offsets, so k = 0 is the top-left
      // neighbour and k = 4 the centre.
      for (int k = 0; k < 9; ++k) {
        const int sx = std::clamp(dx + k % 3 - 1, 0, from->width - 1);
        const int sy = std::clamp(dy + k / 3 - 1, 0, from->height - 1);
        uint32_t neighbour = 0;
        std::memcpy(&neighbour, from->Row(sy) + sx * bytes, static_cast<size_t>(bytes));
        for (int c = 0; c < 3; ++c)
          sums[c] += kernel[static_cast<size_t>(k)] * channels[c]->Field(neighbour);
      }
      uint8_t* out = to->Row(dy) + dx * bytes;
      uint32_t pixel = 0;
      std::memcpy(&pixel, out, static_cast<size_t>(bytes));
      pixel &= ~(layout_.red.mask | layout_.green.mask | layout_.blue.mask);
      for (int c = 0; c < 3; ++c) {
        // Shifting by 8 divides by 256: weights summing to 255 over nine neighbours whose field is
        // 31 give 7905 >> 8 = 30. Results are capped at the channel's maximum, and the destination
        // pixel's non-colour bits are kept.
        pixel |= std::min(sums[c] >> 8, channels[c]->Max()) << channels[c]->shift;
      }
      std::memcpy(out, &pixel, static_cast<size_t>(bytes));
    }
  }
}

}  // namespace sw::media
