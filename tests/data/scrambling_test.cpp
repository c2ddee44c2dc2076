#include "engine/data/scrambling.h"

#include <gtest/gtest.h>

#include <string>

namespace sw::data {
namespace {

TEST(ScrambleStream, EmptyInputGivesEmptyOutput) {
  EXPECT_EQ(ScrambleStream(""), "");
}

TEST(ScrambleStream, ShortInputIsOnlyMaskedWithTheKey) {
  // 'H' ^ 'r', 'e' ^ 'q', 'l' ^ '8', 'l' ^ 'm', 'o' ^ 'z'
  EXPECT_EQ(ScrambleStream("Hello"), std::string("\x3A\x14\x54\x01\x15", 5));
}

TEST(ScrambleStream, FullBlockIsMaskedMirroredAndMaskedAgain) {
  // Masked with the key, the block is FF 00 00 00 00 00 00 00: byte 0 has every bit set, so in
  // the mirrored block every byte has bit 0 set, and masking again flips bit 0 of each key byte.
  const std::string input = std::string("\x8D", 1) + "q8mz2k!";
  EXPECT_EQ(ScrambleStream(input), "sp9l{3j ");
  // The key itself masks to zero and comes back unchanged.
  EXPECT_EQ(ScrambleStream("rq8mz2k!"), "rq8mz2k!");
}

TEST(ScrambleStream, SixteenBytesAreTwoBlocks) {
  // Second block masks to 80 80 80 80 80 80 80 80: bit 7 of every byte becomes byte 7 = FF.
  const std::string input = std::string("\x8D", 1) + "q8mz2k!" + "\xF2\xF1\xB8\xED\xFA\xB2\xEB\xA1";
  const std::string expected = "sp9l{3j rq8mz2k\xDE";
  const std::string scrambled = ScrambleStream(input);
  EXPECT_EQ(scrambled, expected);
  EXPECT_EQ(ScrambleStream(scrambled), input);
}

TEST(ScrambleStream, ShortKeysRepeatAndAnEmptyKeyIsOne) {
  // Key "ab" gives the key block "abababab"; an empty key gives "11111111".
  EXPECT_EQ(ScrambleStream(std::string(3, '\0'), "ab"), "aba");
  EXPECT_EQ(ScrambleStream(std::string(3, '\0'), ""), "111");
  EXPECT_EQ(ScrambleStream("abababab", "ab"), "abababab");
  EXPECT_EQ(ScrambleStream("11111111", ""), "11111111");
}

TEST(ScrambleStream, IsItsOwnInverseForEveryLength) {
  std::string input;
  for (int length = 0; length <= 40; ++length) {
    const std::string scrambled = ScrambleStream(input, "keyk");
    ASSERT_EQ(scrambled.size(), input.size());
    if (length >= 8) {
      EXPECT_NE(scrambled, input) << length;
    }
    EXPECT_EQ(ScrambleStream(scrambled, "keyk"), input) << length;
    input += static_cast<char>(length * 37 + 11);
  }
}

TEST(IsPlainText, AcceptsTextWithCrLfLineEnds) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"<a b=\"1\">\r\n\t<c/>\r\n</a>", true},
      {"\r\r\n", true},
      {"\x80\xFF\x7F caf\xC3\xA9", true},
      {"<a>\n</a>", false},  // bare line feed
      {"\n", false},         // line feed with nothing before it
      {"a\n\r", false},      // carriage return after the line feed
      {std::string("a\0b", 3), false},
      {"\x1F", false},
      {"text\x01", false},
  };
  for (const auto& [bytes, plain] : cases) EXPECT_EQ(IsPlainText(bytes), plain) << bytes;
}

TEST(IsPlainText, ScrambledTextIsNotPlain) {
  const std::string text = "<Players>\r\n  <Player Name=\"Ann\" Level=\"4\"/>\r\n</Players>\r\n";
  ASSERT_TRUE(IsPlainText(text));
  EXPECT_FALSE(IsPlainText(ScrambleStream(text)));
}

}  // namespace
}  // namespace sw::data
