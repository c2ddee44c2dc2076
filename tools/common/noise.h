// Seeded value noise for skies, nebulae and smoke: the same seed gives the same picture on
// every machine (integer hashing, no library random numbers).
#pragma once

#include <cstdint>

namespace sw::content {

class ValueNoise {
 public:
  explicit ValueNoise(uint32_t seed) : seed_(seed) {}
  // Smooth noise in [0, 1] at a point of the plane; one lattice cell per unit.
  double At(double x, double y) const;
  // Sum of `octaves` layers, each twice as fine and `gain` times as strong; in [0, 1].
  double Fractal(double x, double y, int octaves, double gain = 0.5) const;

 private:
  double Lattice(int32_t x, int32_t y) const;
  uint32_t seed_;
};

// A well-mixed 32-bit hash of two numbers and a seed.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed);

}  // namespace sw::content
