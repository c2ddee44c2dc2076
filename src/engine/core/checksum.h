// A fast 64-bit checksum of a stream of bytes, to tell a damaged file from a good one. The
// algorithm is XXH64 with seed 0, so its values can be checked against other implementations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace sw::core {

class Checksum64 {
 public:
  Checksum64();

  // The bytes may come in pieces of any size: the value depends only on the whole stream.
  void Update(std::span<const uint8_t> bytes);
  uint64_t Value() const;

 private:
  static constexpr size_t kStripe = 32;

  std::array<uint64_t, 4> lanes_;
  std::array<uint8_t, kStripe> pending_{};
  size_t pending_size_ = 0;
  uint64_t total_size_ = 0;
};

}  // namespace sw::core
