// Writing and reading the pictures the content tools make. Output carries no time or
// software chunks, so that the same picture always gives the same bytes.
#pragma once

#include <filesystem>

#include "rgba_image.h"

namespace sw::content {

// RGBA PNG. Throws std::runtime_error naming the file.
void WritePng(const RgbaImage& image, const std::filesystem::path& path);
// Opaque JPEG (alpha ignored) at the given quality. Throws std::runtime_error naming the file.
void WriteJpeg(const RgbaImage& image, const std::filesystem::path& path, int quality);
// Any PNG, as RGBA. Throws std::runtime_error naming the file.
RgbaImage ReadPng(const std::filesystem::path& path);

}  // namespace sw::content
