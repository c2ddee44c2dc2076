#include "engine/media/shader_kernel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sw::media {

ShaderKernel MakeShaderKernel(uint8_t red, uint8_t green, uint8_t blue) {
  constexpr int kGrid[3] = {0, 128, 255};
  // The weight falls from 1 at the point to 0 at this distance; blue 0 keeps it tight.
  const double reach = 8.0 + blue;
  std::array<double, 9> weights{};
  double sum = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const double distance = (std::abs(kGrid[col] - red) + std::abs(kGrid[row] - green)) / 2.0;
      const double falloff = std::max(0.0, 1.0 - distance / reach);
      weights[static_cast<size_t>(row * 3 + col)] = falloff * falloff * 255;
      sum += weights[static_cast<size_t>(row * 3 + col)];
    }
  }
  ShaderKernel kernel{};
  if (sum < 1e-6) {
    kernel[4] = 255;
    return kernel;
  }
  int total = 0;
  size_t largest = 0;
  for (size_t i = 0; i < 9; ++i) {
    kernel[i] = static_cast<uint8_t>(weights[i] * 255 / sum);
    total += kernel[i];
    if (weights[i] > weights[largest]) largest = i;
  }
  // Rounding down loses a little; the strongest weight takes it back, so the sum is 255.
  kernel[largest] = static_cast<uint8_t>(kernel[largest] + (255 - total));
  return kernel;
}

}  // namespace sw::media
