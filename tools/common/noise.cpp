/*
 * Makes value noise that depends only on the seed. Hash mixes two lattice coordinates and the seed
 * with multiply, xor and shift rounds. Lattice scales the hash to [0, 1], At blends the four
 * surrounding lattice values, and Fractal takes a weighted mean of octaves of At.
 */
#include "noise.h"

#include <cmath>

namespace sw::content {

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ a * 0x85EBCA77u ^ b * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double ValueNoise::Lattice(int32_t x, int32_t y) const {
  // Dividing by 2^32 - 1 maps the hash's full range onto [0, 1].
  return Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed_) / 4294967295.0;
}

double ValueNoise::At(double x, double y) const {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const double tx = x - fx, ty = y - fy;
  // The smoothstep weight 3t² - 2t³ gives zero slope at cell edges; t = 0.5 weighs both sides
  // equally.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * sx;
  const double bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

double ValueNoise::Fractal(double x, double y, int octaves, double gain) const {
  double sum = 0, weight = 1, total = 0, scale = 1;
  for (int i = 0; i < octaves; ++i) {
    // Each octave is shifted so its lattice points do not line up with the others. Dividing by the
    // total weight keeps the result in [0, 1]; 3 octaves at gain 0.5 give 1 + 0.5 + 0.25 = 1.75.
    sum += At(x * scale + i * 17.31, y * scale - i * 9.17) * weight;
    total += weight;
    weight *= gain;
    scale *= 2;
  }
  return sum / total;
}

}  // namespace sw::content
