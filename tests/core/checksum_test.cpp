/*
 * Tests the 64-bit checksum against fixed values, checks that feeding the input in pieces gives
 * the same result as feeding it whole, and checks that small damage changes the value.
 */
#include "engine/core/checksum.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace sw::core {
namespace {

std::span<const uint8_t> Bytes(std::string_view text) {
  // A view over the string's own bytes, as unsigned values, with no copy.
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

uint64_t ChecksumOf(std::string_view text) {
  Checksum64 checksum;
  checksum.Update(Bytes(text));
  return checksum.Value();
}

TEST(Checksum64, MatchesPublishedXxh64Values) {
  // From the XXH64 reference: the short path (under 32 bytes) and the stripes with a tail.
  const std::pair<std::string_view, uint64_t> cases[] = {
      {"", 0xEF46DB3751D8E999ull},
      {"a", 0xD24EC4F1A98C6E5Bull},
      {"abc", 0x44BC2CF5AD770999ull},
      {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1ull},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ChecksumOf(text), expected) << text;
}

TEST(Checksum64, PiecesOfAnySizeGiveTheValueOfTheWhole) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += static_cast<char>(i * 37 + i / 7);
  const uint64_t whole = ChecksumOf(text);
  // Pieces of 31, 32 and 33 bytes fall on either side of the 32-byte stripe. Since 1000 is not a
  // multiple of most sizes, substr makes the last piece shorter.
  for (const size_t piece : {1u, 7u, 31u, 32u, 33u, 500u}) {
    Checksum64 checksum;
    for (size_t at = 0; at < text.size(); at += piece) {
      checksum.Update(Bytes(std::string_view(text).substr(at, piece)));
    }
    EXPECT_EQ(checksum.Value(), whole) << "pieces of " << piece;
  }
}

TEST(Checksum64, OneChangedBitOrAMissingByteChangesTheValue) {
  std::string text(4096, 'x');
  const uint64_t good = ChecksumOf(text);
  // Bits 0 and 7 are the lowest and highest of a byte. Bytes 31 and 32 sit on either side of the
  // first stripe boundary.
  for (const size_t at : {0u, 31u, 32u, 2048u, 4095u}) {
    for (const int bit : {0, 7}) {
      std::string damaged = text;
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
      EXPECT_NE(ChecksumOf(damaged), good) << "byte " << at << " bit " << bit;
    }
  }
  EXPECT_NE(ChecksumOf(std::string_view(text).substr(1)), good);
  // Two all-zero inputs differing only in length must differ, so the length enters the value.
  EXPECT_NE(ChecksumOf(std::string(4096, '\0')), ChecksumOf(std::string(4097, '\0')));
}

}  // namespace
}  // namespace sw::core
