// The game's one random generator and the weighted random choice built on it. The state is
// one 32-bit seed, so a run is repeatable from its seed.
#pragma once

#include <cstdint>
#include <span>

namespace sw::core {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0) : seed_(seed) {}

  uint32_t Seed() const { return seed_; }
  void SetSeed(uint32_t seed) { seed_ = seed; }

  // A draw in 0 .. n - 1; 0 when n is 0. Every draw advances the seed once.
  uint32_t Random(uint32_t n);
  // A draw in [0, 1).
  double RandomFraction();

 private:
  void Advance();

  uint32_t seed_;
};

// An index drawn with probability proportional to its weight; a negative weight counts as 0
// and is never drawn. Throws std::runtime_error "Generating integer from nul array!" when no
// weight is positive (an empty array included), and std::out_of_range when the weights add up
// beyond what one draw covers (4294967295).
int WeightedRandomIndex(RandomGenerator& random, std::span<const int32_t> weights);

}  // namespace sw::core
