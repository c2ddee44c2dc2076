// Particle sprites: light drawn as colour with coverage in alpha, white-hot at the centre.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "common/noise.h"
#include "generators.h"

namespace sw::content {

namespace {

// A pixel of light: `heat` 0..1 runs from the colour to white, `alpha` is its coverage.
Rgba Hot(const Rgba& colour, double heat, double alpha) {
  // The clamp keeps each channel between the colour and white; for example, c=100 at heat 0.5
  // gives 100+155*0.5, about 177.
  heat = std::clamp(heat, 0.0, 1.0);
  auto mix = [&](uint8_t c) { return ClampByte(c + (255 - c) * heat); };
  return {mix(colour.r), mix(colour.g), mix(colour.b), ClampByte(alpha * 255)};
}

// Calls shade once per pixel with centred coordinates and stores its result, so each sprite only
// supplies a per-pixel lambda.
template <typename Shade>
RgbaImage Shaded(int width, int height, Shade shade) {
  RgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Centred coordinates in -1..1 across the picture.
      const double u = (x + 0.5) / width * 2 - 1, v = (y + 0.5) / height * 2 - 1;
      // Coordinates sit at pixel centres, so at width 64 the first column gets u≈-0.984 and never
      // reaches exactly ±1.
      image.At(x, y) = shade(u, v);
    }
  }
  // Runs only after every pixel is shaded, since it reads the finished alpha of neighbouring
  // pixels.
  image.BleedColour();
  return image;
}

}  // namespace

RgbaImage MakeGlow(const Recipe& recipe, const GeneratorContext&) {
  const int size = recipe.Dimension("size", 64);
  const Rgba colour = recipe.Colour("colour", {150, 190, 255, 255});
  const double power = recipe.Number("power", 2.2);
  const double core = recipe.Number("core", 0.5);
  return Shaded(size, size, [&](double u, double v) {
    // Capping d at 1 makes the corners outside the circle get 1-d=0, so alpha is 0 there instead
    // of a power of a negative base.
    const double d = std::min(1.0, std::hypot(u, v));
    const double a = std::pow(1 - d, power);
    // The fourth power keeps the white-hot part near the middle; at d=0.5 heat is core*0.0625
    // while alpha is 0.5^2.2≈0.22.
    return Hot(colour, core * std::pow(1 - d, 4), a);
  });
}

RgbaImage MakeSparkle(const Recipe& recipe, const GeneratorContext&) {
  const int size = recipe.Dimension("size", 48);
  const Rgba colour = recipe.Colour("colour", {200, 220, 255, 255});
  const int points = recipe.Integer("points", 4);
  // The range is checked before any shading, so a bad recipe fails without producing an image.
  if (points < 2 || points > 16) throw std::runtime_error("points must be from 2 to 16");
  const double thin = recipe.Number("thin", 0.06);
  return Shaded(size, size, [&](double u, double v) {
    const double d = std::hypot(u, v);
    if (d >= 1) return Rgba{colour.r, colour.g, colour.b, 0};
    const double angle = std::atan2(v, u);
    // Distance from the nearest ray, as a fraction of the radius.
    const double sector = 2 * std::numbers::pi / points;
    // remainder gives the signed angle to the nearest ray; with 4 points (sector π/2) an angle of
    // 1.745 rad gives off≈0.175, measured from the ray at π/2.
    const double off = std::remainder(angle, sector);
    const double across = std::abs(std::sin(off)) * d;
    // The ray's width shrinks from thin*1.2 at the centre to thin*0.2 at the rim, which tapers
    // each ray to a point.
    const double ray = std::exp(-across / (thin * (1.2 - d))) * std::pow(1 - d, 1.4);
    const double glow = std::pow(1 - d, 3.0) * 0.6;
    // Ray and glow overlap near the centre, so their sum is capped at full coverage.
    const double a = std::min(1.0, ray + glow);
    return Hot(colour, std::pow(1 - d, 3) + ray * 0.3, a);
  });
}

RgbaImage MakeSpark(const Recipe& recipe, const GeneratorContext&) {
  const int width = recipe.Dimension("width", 32), height = recipe.Dimension("height", 8);
  const Rgba colour = recipe.Colour("colour", {255, 200, 120, 255});
  return Shaded(width, height, [&](double u, double v) {
    // Brightest near the head (right), fading along the tail.
    const double along = std::clamp((u + 1) / 2, 0.0, 1.0);
    // The last factor stays near 1 inside and drops to 0 at u=±1, so both ends fade out; at v=0.5
    // the vertical factor is exp(-1.5)≈0.22.
    const double a = std::exp(-v * v * 6) * std::pow(along, 1.5) * (1 - std::pow(std::abs(u), 8));
    // Heat falls off twice as fast vertically as alpha, leaving a thin bright line along the head.
    return Hot(colour, std::pow(along, 4) * std::exp(-v * v * 12), a);
  });
}

RgbaImage MakeSmoke(const Recipe& recipe, const GeneratorContext&) {
  const int size = recipe.Dimension("size", 64);
  const Rgba colour = recipe.Colour("colour", {150, 140, 170, 255});
  const ValueNoise noise(static_cast<uint32_t>(recipe.Integer("seed", 5)));
  const double density = recipe.Number("density", 0.7);
  return Shaded(size, size, [&](double u, double v) {
    const double d = std::hypot(u, v);
    const double n = noise.Fractal(u * 2.2 + 4, v * 2.2 + 4, 5);
    // Noise moves the rim: with n=0 the body reaches zero at d≈1.33 (past the edge), with n=1
    // already at d=0.8.
    const double body = std::clamp(1 - d * (0.75 + 0.5 * n), 0.0, 1.0);
    const double a = std::pow(body, 1.6) * density * (0.6 + 0.6 * n);
    // Heat of only n*0.15 keeps the smoke close to its own colour.
    return Hot(colour, n * 0.15, std::min(1.0, a));
  });
}

RgbaImage MakeFire(const Recipe& recipe, const GeneratorContext&) {
  const int width = recipe.Dimension("width", 40), height = recipe.Dimension("height", 56);
  const Rgba colour = recipe.Colour("colour", {255, 110, 20, 255});
  const ValueNoise noise(static_cast<uint32_t>(recipe.Integer("seed", 7)));
  return Shaded(width, height, [&](double u, double v) {
    // A flame: round at the bottom, drawn up into tongues that lean with the noise.
    const double up = std::clamp((0.85 - v) / 1.75, 0.0, 1.0);  // 0 at the base, 1 at the tip
    // Sway depends only on height, so a whole row shifts together, and the factor up keeps the
    // base centred.
    const double sway = (noise.Fractal(up * 2.5 + 1, 0.5, 3) - 0.5) * 0.7 * up;
    // A quarter-circle profile over the lowest 0.3 rounds the base: up=0 gives 0, up=0.15 gives
    // ≈0.87, and from 0.3 up it is 1.
    const double round = up < 0.3 ? std::sqrt(std::max(0.0, 1 - std::pow((0.3 - up) / 0.3, 2))) : 1;
    const double half = 0.8 * std::pow(1 - up, 0.7) * round;
    // This guards the division below; rows under the base would otherwise clamp to up=0 and draw
    // there.
    if (half <= 0 || v > 0.85) return Rgba{colour.r, colour.g, colour.b, 0};
    const double across = std::abs(u - sway) / half;
    const double tongues = noise.Fractal(u * 3 + 7, v * 2.2 - 3, 4);
    const double body = std::clamp((1 - across) * 2.0, 0.0, 1.0);
    const double fade = std::clamp(1.25 - up * (0.6 + tongues), 0.0, 1.0);
    // At the base centre (across=0, up=0) heat is 1.3-0.35=0.95, and it drops to zero toward the
    // sides and tip.
    const double heat = std::clamp((1 - across) * (1 - up) * 1.3 - 0.35, 0.0, 1.0);
    return Hot(colour, heat, body * fade);
  });
}

RgbaImage MakeFireball(const Recipe& recipe, const GeneratorContext&) {
  const int size = recipe.Dimension("size", 64);
  const Rgba colour = recipe.Colour("colour", {255, 120, 30, 255});
  const ValueNoise noise(static_cast<uint32_t>(recipe.Integer("seed", 9)));
  return Shaded(size, size, [&](double u, double v) {
    const double d = std::hypot(u, v);
    const double angle = std::atan2(v, u);
    // Sampling noise around a circle by angle makes the ragged edge vary only with direction and
    // join up at ±π.
    const double n = noise.Fractal(std::cos(angle) * 1.6 + 3, std::sin(angle) * 1.6 + 3, 4);
    const double edge = 0.55 + 0.4 * n;  // ragged corona
    const double a =
        std::clamp((edge - d) / 0.25, 0.0, 1.0) * 0.85 + std::pow(std::max(0.0, 1 - d), 3) * 0.4;
    // Heat is 1 out to d≈0.14 and 0 from d≈0.59 onward.
    return Hot(colour, std::clamp(1.3 - d * 2.2, 0.0, 1.0), std::min(1.0, a));
  });
}

}  // namespace sw::content
