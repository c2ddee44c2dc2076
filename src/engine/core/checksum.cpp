/*
 * Computes a 64-bit checksum of a byte stream in 32-byte stripes. Update runs whole stripes
 * through four 64-bit lanes and holds any leftover under 32 bytes in pending_ until later bytes
 * complete it, so how the input is split never changes the result. Value mixes the lanes, the
 * total length and the leftover into the final number without changing any state, so it may be
 * read mid-stream and Update can go on afterwards.
 */
#include "engine/core/checksum.h"

#include <algorithm>
#include <bit>

namespace sw::core {

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// Little-endian on every machine, so a stamp written on one reads the same on another.
uint64_t Read64(const uint8_t* p) {
  uint64_t value = 0;
  // The loop starts from the last byte, so p[0] ends up lowest: bytes 01 02 .. 08 read as
  // 0x0807060504030201.
  for (int i = 7; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t Round(uint64_t lane, uint64_t input) {
  lane += input * kPrime2;
  return std::rotl(lane, 31) * kPrime1;
}

uint64_t MergeRound(uint64_t hash, uint64_t lane) {
  hash ^= Round(0, lane);
  return hash * kPrime1 + kPrime4;
}

void ConsumeStripe(std::array<uint64_t, 4>& lanes, const uint8_t* stripe) {
  for (size_t i = 0; i < 4; ++i) lanes[i] = Round(lanes[i], Read64(stripe + 8 * i));
}

}  // namespace

Checksum64::Checksum64() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void Checksum64::Update(std::span<const uint8_t> bytes) {
  total_size_ += bytes.size();
  if (pending_size_ > 0) {
    // Completes a partial stripe first: with 30 bytes pending and 5 arriving, 2 fill the stripe,
    // which is consumed, and the other 3 become the new pending bytes.
    const size_t taken = std::min(kStripe - pending_size_, bytes.size());
    std::copy_n(bytes.begin(), taken, pending_.begin() + static_cast<ptrdiff_t>(pending_size_));
    pending_size_ += taken;
    bytes = bytes.subspan(taken);
    if (pending_size_ < kStripe) return;
    ConsumeStripe(lanes_, pending_.data());
    pending_size_ = 0;
  }
  while (bytes.size() >= kStripe) {
    ConsumeStripe(lanes_, bytes.data());
    bytes = bytes.subspan(kStripe);
  }
  std::copy(bytes.begin(), bytes.end(), pending_.begin());
  pending_size_ = bytes.size();
}

uint64_t Checksum64::Value() const {
  uint64_t hash;
  // Under 32 bytes in all, no stripe was ever consumed and the lanes are left out.
  if (total_size_ >= kStripe) {
    hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
           std::rotl(lanes_[3], 18);
    for (const uint64_t lane : lanes_) hash = MergeRound(hash, lane);
  } else {
    hash = kPrime5;
  }
  hash += total_size_;

  const uint8_t* p = pending_.data();
  const uint8_t* const end = p + pending_size_;
  // Fewer than 32 bytes are pending, so this takes up to three 8-byte words, then at most one
  // 4-byte word and up to three single bytes: 13 pending bytes go 8, 4, 1.
  for (; end - p >= 8; p += 8) {
    hash ^= Round(0, Read64(p));
    hash = std::rotl(hash, 27) * kPrime1 + kPrime4;
  }
  if (end - p >= 4) {
    hash ^= Read32(p) * kPrime1;
    hash = std::rotl(hash, 23) * kPrime2 + kPrime3;
    p += 4;
  }
  for (; p < end; ++p) {
    hash ^= *p * kPrime5;
    hash = std::rotl(hash, 11) * kPrime1;
  }
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

}  // namespace sw::core
