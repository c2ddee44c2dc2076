// The records the surface engine keeps by name: pictures with optional alpha masks, bump
// maps and shader kernels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sw::media {

struct Surface {
  std::string name;
  std::string file_name;  // folder entry or file the pixels came from; empty for blank ones
  int alpha_pitch = -1;   // bytes per mask row (= width), or -1 without a mask
  int width = 0;
  int height = 0;
  int pitch = 0;                // bytes per pixel row
  std::vector<uint8_t> alpha;   // width x height, 0 transparent .. 255 opaque
  std::vector<uint8_t> pixels;  // empty once the display has released the surface

  bool HasMask() const { return alpha_pitch >= 0; }
  bool HasPixels() const { return !pixels.empty(); }
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * pitch; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * pitch; }
  uint8_t* MaskRow(int y) { return alpha.data() + static_cast<size_t>(y) * alpha_pitch; }
  const uint8_t* MaskRow(int y) const {
    return alpha.data() + static_cast<size_t>(y) * alpha_pitch;
  }
};

// A displacement entry of a bump map; -128 in either byte marks an empty entry.
struct BumpEntry {
  int8_t dx = -128;
  int8_t dy = -128;

  bool Empty() const { return dx == -128 || dy == -128; }
  bool operator==(const BumpEntry&) const = default;
};

struct BumpMap {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<BumpEntry> entries;  // row-major

  BumpEntry& At(int x, int y) { return entries[static_cast<size_t>(y) * width + x]; }
  const BumpEntry& At(int x, int y) const { return entries[static_cast<size_t>(y) * width + x]; }
};

// Weights of the 3 x 3 neighbourhood in row order, top-left first, summing to 255.
using ShaderKernel = std::array<uint8_t, 9>;

struct SurfaceShader {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<ShaderKernel> kernels;  // one per shader pixel, row-major
};

}  // namespace sw::media
