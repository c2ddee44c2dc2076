#include "engine/data/scrambling.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sw::data {

namespace {

using Block = std::array<uint8_t, 8>;

Block KeyBlock(std::string_view key) {
  if (key.empty()) key = "1";
  Block block;
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(key[i % key.size()]);
  return block;
}

// The block as an 8 x 8 bit matrix, mirrored: bit c of byte r becomes bit r of byte c.
Block Transpose(const Block& block) {
  Block result{};
  for (size_t r = 0; r < 8; ++r) {
    for (size_t c = 0; c < 8; ++c) {
      result[r] |= static_cast<uint8_t>(((block[c] >> r) & 1u) << c);
    }
  }
  return result;
}

}  // namespace

std::string ScrambleStream(std::string_view source, std::string_view key) {
  const Block k = KeyBlock(key);
  std::string result(source.size(), '\0');
  size_t start = 0;
  for (; start + 8 <= source.size(); start += 8) {
    Block block;
    for (size_t i = 0; i < 8; ++i) block[i] = static_cast<uint8_t>(source[start + i]) ^ k[i];
    const Block mirrored = Transpose(block);
    for (size_t i = 0; i < 8; ++i) result[start + i] = static_cast<char>(mirrored[i] ^ k[i]);
  }
  // A short last block is only masked with the key.
  for (size_t i = 0; start + i < source.size(); ++i) {
    result[start + i] = static_cast<char>(static_cast<uint8_t>(source[start + i]) ^ k[i]);
  }
  return result;
}

bool IsPlainText(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte >= 32 || byte == '\t' || byte == '\r') continue;
    if (byte == '\n' && i > 0 && bytes[i - 1] == '\r') continue;
    return false;
  }
  return true;
}

}  // namespace sw::data
