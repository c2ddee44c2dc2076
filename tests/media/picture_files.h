// Small PNG and JPEG pictures made by the tests themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sw::media::testing {

// rgba holds width x height x 4 bytes; without alpha the file is plain RGB.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               bool with_alpha);
// The colour bytes of rgba at the given quality.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgba,
                                int quality = 95);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

}  // namespace sw::media::testing
