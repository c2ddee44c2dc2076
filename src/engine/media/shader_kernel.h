// Shader kernels from the pixels of a shader picture: red and green place a point in the
// 3 x 3 neighbourhood, blue sets how far the weight spreads around it.
#pragma once

#include <cstdint>

#include "engine/media/surface.h"

namespace sw::media {

ShaderKernel MakeShaderKernel(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace sw::media
