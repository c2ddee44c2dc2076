/*
 * A 32-bit linear congruential generator: each draw first advances the seed, then maps it into the
 * wanted range; WeightedRandomIndex spends one draw per call.
 */
#include "engine/core/random.h"

#include <limits>
#include <stdexcept>

namespace sw::core {

void RandomGenerator::Advance() {
  seed_ = seed_ * 134775813u + 1u;
}

uint32_t RandomGenerator::Random(uint32_t n) {
  Advance();
  // Takes the top 32 bits of seed * n, so a seed of 0x80000000 with n = 10 gives 5, and n = 0
  // gives 0.
  return static_cast<uint32_t>((uint64_t{seed_} * n) >> 32);
}

double RandomGenerator::RandomFraction() {
  Advance();
  return seed_ / 4294967296.0;
}

int WeightedRandomIndex(RandomGenerator& random, std::span<const int32_t> weights) {
  uint64_t total = 0;
  for (const int32_t weight : weights) {
    if (weight > 0) total += static_cast<uint64_t>(weight);
  }
  if (total == 0) throw std::runtime_error("Generating integer from nul array!");
  if (total > std::numeric_limits<uint32_t>::max()) {
    throw std::out_of_range("Weights add up beyond 4294967295!");
  }
  // The target runs 1..total; weights {2, -1, 3} give 1..5, targets 1-2 pick index 0 and 3-5 index
  // 2, since the negative weight leaves the running sum unchanged.
  const uint64_t target = uint64_t{random.Random(static_cast<uint32_t>(total))} + 1;
  uint64_t running = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0) running += static_cast<uint64_t>(weights[i]);
    if (running >= target) return static_cast<int>(i);
  }
  // Unreachable: the running sum ends at the total, which the target never exceeds.
  return static_cast<int>(weights.size()) - 1;
}

}  // namespace sw::core
