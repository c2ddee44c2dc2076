// Night skies: a deep gradient, nebulae of two colours with bright woven filaments, and a
// field of stars, the brightest with soft crosses of light.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/noise.h"
#include "engine/core/random.h"
#include "generators.h"

namespace sw::content {

namespace {

// Float sums of light per channel, so stars can add over the sky beyond 255 before the final
// conversion to bytes.
struct Light {
  std::vector<float> r, g, b;
  int width, height;
  Light(int w, int h) : r(size_t(w) * h), g(size_t(w) * h), b(size_t(w) * h), width(w), height(h) {}
  void Add(int x, int y, const Rgba& c, double k) {
    // Pixels outside the picture and zero or negative weights are dropped, so stars near an edge
    // can spread past it.
    if (x < 0 || y < 0 || x >= width || y >= height || k <= 0) return;
    const size_t i = size_t(y) * width + x;
    r[i] += float(c.r * k);
    g[i] += float(c.g * k);
    b[i] += float(c.b * k);
  }
};

void AddStar(Light& light, double cx, double cy, double radius, const Rgba& colour, double power,
             bool cross) {
  // The loop reaches 3 radii, or 9 when the cross arms need room: radius 1.35 with a cross covers
  // ceil(12.15) = 13 pixels each way.
  const int reach = static_cast<int>(std::ceil(radius * (cross ? 9 : 3)));
  for (int y = int(cy) - reach; y <= int(cy) + reach; ++y) {
    for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // Gaussian falloff with sigma equal to radius, measured from each pixel's centre.
      double k = std::exp(-(dx * dx + dy * dy) / (2 * radius * radius));
      if (cross) {
        const double len = radius * 9;
        // Each arm is a thin Gaussian across, sigma half the radius, fading linearly to nothing 9
        // radii along.
        k += 0.5 * std::exp(-dy * dy / (0.5 * radius * radius)) *
             std::max(0.0, 1 - std::abs(dx) / len);
        k += 0.5 * std::exp(-dx * dx / (0.5 * radius * radius)) *
             std::max(0.0, 1 - std::abs(dy) / len);
        // A wide faint halo, sigma 3 radii, softens where the arms meet.
        k += 0.25 * std::exp(-(dx * dx + dy * dy) / (18 * radius * radius));
      }
      light.Add(x, y, colour, k * power);
    }
  }
}

}  // namespace

RgbaImage MakeSky(const Recipe& recipe, const GeneratorContext&) {
  const int width = recipe.Dimension("width", 800), height = recipe.Dimension("height", 600);
  const auto seed = static_cast<uint32_t>(recipe.Integer("seed", 1));
  const Rgba top = recipe.Colour("top", {4, 6, 24, 255});
  const Rgba bottom = recipe.Colour("bottom", {30, 12, 52, 255});
  const Rgba nebula_a = recipe.Colour("nebula", {90, 40, 150, 255});
  const Rgba nebula_b = recipe.Colour("nebula2", {30, 90, 160, 255});
  const double strength = recipe.Number("strength", 0.6);
  const double scale = recipe.Number("scale", 260);
  const int stars = recipe.Integer("stars", 700);
  if (stars < 0 || stars > 100000) throw std::runtime_error("stars must be from 0 to 100000");

  Light light(width, height);
  // Three noise fields with different seeds: two cloud colours and one that bends their
  // coordinates.
  const ValueNoise cloud(seed), cloud2(seed * 7 + 3), warp(seed * 13 + 5);
  for (int y = 0; y < height; ++y) {
    const double t = double(y) / (height - 1);
    for (int x = 0; x < width; ++x) {
      const double u = x / scale, v = y / scale;
      // Warped coordinates give the clouds a drawn, flowing shape.
      const double wu = u + 0.8 * warp.Fractal(u * 0.7, v * 0.7, 3);
      const double wv = v + 0.8 * warp.Fractal(u * 0.7 + 5.2, v * 0.7 + 1.3, 3);
      const double n1 = cloud.Fractal(wu, wv, 6);
      const double n2 = cloud2.Fractal(wu * 1.3 + 3, wv * 1.3, 6);
      // Noise below 0.42 gives no cloud; 0.8 gives (0.38 × 2.6)^1.7, about 0.98, times strength.
      const double a = std::pow(std::clamp((n1 - 0.42) * 2.6, 0.0, 1.0), 1.7) * strength;
      const double b = std::pow(std::clamp((n2 - 0.47) * 2.8, 0.0, 1.0), 1.8) * strength;
      // Filaments: thin bright ridges where the noise crosses its middle.
      const double ridge = std::pow(1.0 - std::min(1.0, std::abs(n1 - 0.5) * 9.0), 3.0);
      const double filament = ridge * a * 1.1;
      const double dx = (x - width * 0.5) / width, dy = (y - height * 0.5) / height;
      // Falls from 1 at the centre to 0.45 in the corners, where dx and dy are both 0.5.
      const double vignette = 1.0 - 0.55 * (dx * dx + dy * dy) * 2;
      const size_t i = size_t(y) * width + x;
      auto channel = [&](uint8_t c0, uint8_t c1, uint8_t na, uint8_t nb) {
        return float(((c0 + (c1 - c0) * t) + na * a + nb * b + 200 * filament) * vignette);
      };
      // The sky is assigned rather than added, so it must be written before the stars accumulate
      // on top; stars are not vignetted.
      light.r[i] = channel(top.r, bottom.r, nebula_a.r, nebula_b.r);
      light.g[i] = channel(top.g, bottom.g, nebula_a.g, nebula_b.g);
      light.b[i] = channel(top.b, bottom.b, nebula_a.b, nebula_b.b);
    }
  }

  core::RandomGenerator random(seed);
  const Rgba tints[] = {
      {255, 255, 255, 255}, {200, 220, 255, 255}, {255, 236, 200, 255}, {220, 200, 255, 255}};
  for (int s = 0; s < stars; ++s) {
    const double x = random.RandomFraction() * width;
    const double y = random.RandomFraction() * height;
    // Cubing a fraction makes most stars dim, with radius 0.45 to 1.35 and power 0.35 to 1.95.
    const double bright = std::pow(random.RandomFraction(), 3.0);
    const Rgba& tint = tints[random.Random(4)];
    // Random(3) is drawn only for bright stars; changing this order shifts every later draw and
    // changes the whole field for a seed.
    const bool cross = bright > 0.75 && random.Random(3) == 0;
    AddStar(light, x, y, 0.45 + bright * 0.9, tint, 0.35 + bright * 1.6, cross);
  }

  RgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = size_t(y) * width + x;
      // Every pixel is opaque; each float sum goes through ClampByte.
      image.At(x, y) = {ClampByte(light.r[i]), ClampByte(light.g[i]), ClampByte(light.b[i]), 255};
    }
  }
  return image;
}

}  // namespace sw::content
