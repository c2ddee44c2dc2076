// The game's random generator and the weighted random choice.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"

namespace sw::core {
namespace {

TEST(RandomTest, SequenceFromSeedZero) {
  RandomGenerator random(0);
  // 0 * 134775813 + 1 = 1, and 1 * 100 >> 32 = 0.
  EXPECT_EQ(random.Random(100), 0u);
  EXPECT_EQ(random.Seed(), 1u);
  // 1 * 134775813 + 1 = 134775814, and 134775814 * 100 = 13477581400 >> 32 = 3.
  EXPECT_EQ(random.Random(100), 3u);
  EXPECT_EQ(random.Seed(), 134775814u);
  // 134775814 * 134775813 + 1 mod 2^32 = 3698175007; * 100 >> 32 = 86.
  EXPECT_EQ(random.Random(100), 86u);
  EXPECT_EQ(random.Seed(), 3698175007u);
  // 3698175007 * 134775813 + 1 mod 2^32 = 870078620, and 870078620 * 100 >> 32 = 20.
  EXPECT_EQ(random.Random(100), 20u);
  EXPECT_EQ(random.Seed(), 870078620u);
}

TEST(RandomTest, SeedWrapsAndDrawsStayBelowN) {
  RandomGenerator random(0xFFFFFFFFu);
  // (2^32 - 1) * 134775813 + 1 mod 2^32 = 2^32 - 134775812 = 4160191484.
  EXPECT_EQ(random.Random(0xFFFFFFFFu), 4160191483u);
  EXPECT_EQ(random.Seed(), 4160191484u);
  random.SetSeed(12345);
  // seed * n >> 32 stays below n because the seed is below 2^32.
  for (const uint32_t n : {1u, 2u, 6u, 1000u}) EXPECT_LT(random.Random(n), n);
  // A draw below 0 still uses up a step of the sequence.
  random.SetSeed(0);
  EXPECT_EQ(random.Random(0), 0u);
  EXPECT_EQ(random.Seed(), 1u);
}

TEST(RandomTest, FractionIsTheNewSeedOverTwoToThe32) {
  RandomGenerator random(12345);
  // 12345 * 134775813 + 1 mod 2^32 = 1655067934.
  EXPECT_DOUBLE_EQ(random.RandomFraction(), 1655067934 / 4294967296.0);
  EXPECT_EQ(random.Seed(), 1655067934u);
}

TEST(RandomTest, SameSeedSameSequence) {
  RandomGenerator a(777);
  RandomGenerator b(777);
  // Two generators with one seed draw the same sequence.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Random(1000), b.Random(1000));
}

TEST(WeightedRandomIndexTest, FollowsTheDrawOverTheRunningSum) {
  RandomGenerator random(0);
  const std::array<int32_t, 3> weights = {1, 2, 3};
  // Draws below 6 from seed 0 are 0, 0, 5, 1, 1, 4, so r = 1, 1, 6, 2, 2, 5 against the
  // running sums 1, 3, 6.
  const std::vector<int> expected = {0, 0, 2, 1, 1, 2};
  std::vector<int> drawn;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    drawn.push_back(WeightedRandomIndex(random, weights));
  }
  EXPECT_EQ(drawn, expected);
}

TEST(WeightedRandomIndexTest, ZeroAndNegativeWeightsAreNeverChosen) {
  RandomGenerator random(42);
  const std::array<int32_t, 3> single = {0, 5, 0};
  const std::array<int32_t, 4> mixed = {-7, 2, -1, 3};
  std::array<int, 4> counts{};
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(WeightedRandomIndex(random, single), 1);
    // Weights 2 and 3 out of 5 give about 400 and 600 in 1000 draws. The bounds 300 and 500 leave
    // room for chance. Both calls draw from the same generator.
    ++counts[static_cast<std::size_t>(WeightedRandomIndex(random, mixed))];
  }
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[2], 0);
  EXPECT_GT(counts[1], 300);
  EXPECT_GT(counts[3], 500);
}

TEST(WeightedRandomIndexTest, NothingToChooseIsAnError) {
  RandomGenerator random(1);
  const std::vector<std::vector<int32_t>> cases = {{}, {0, 0, 0}, {-1, 0}};
  for (const auto& weights : cases) {
    try {
      WeightedRandomIndex(random, weights);
      ADD_FAILURE() << "no error for " << weights.size() << " weights";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Generating integer from nul array!");
    }
  }
  // The seed is still 1 after all three cases, so the error is raised before any draw.
  EXPECT_EQ(random.Seed(), 1u);
}

TEST(WeightedRandomIndexTest, WeightsBeyondOneDrawAreAnError) {
  RandomGenerator random(1);
  const std::array<int32_t, 3> weights = {2147483647, 2147483647, 2};
  // 2147483647 * 2 + 2 = 2^32, one more than a 32-bit draw can cover. With 1 the sum is 2^32 - 1,
  // which fits.
  EXPECT_THROW(WeightedRandomIndex(random, weights), std::out_of_range);
  const std::array<int32_t, 3> fitting = {2147483647, 2147483647, 1};
  EXPECT_LT(WeightedRandomIndex(random, fitting), 3);
}

}  // namespace
}  // namespace sw::core
