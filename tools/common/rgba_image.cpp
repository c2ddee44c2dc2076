/*
 * Pixel operations on a straight-alpha RGBA buffer held row by row, width times height entries.
 * Composite and AddLight walk every source pixel and skip those that fall outside this picture, so
 * a source may hang over any edge or lie wholly outside. ClampByte rounds and clamps each channel
 * result to 0..255. BleedColour changes only the colour of fully transparent pixels and never
 * their alpha.
 */
#include "rgba_image.h"

#include <algorithm>
#include <cmath>

namespace sw::content {

RgbaImage::RgbaImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

uint8_t ClampByte(double value) {
  // std::lround returns long, so the bounds are long too; for example 255.6 rounds to 256 and
  // clamps to 255, and -0.4 becomes 0.
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

void RgbaImage::Composite(const RgbaImage& source, int x, int y, float opacity) {
  for (int sy = 0; sy < source.Height(); ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= height_) continue;
    for (int sx = 0; sx < source.Width(); ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= width_) continue;
      const Rgba& s = source.At(sx, sy);
      // A zero-alpha source pixel or a zero opacity gives sa of 0 and is skipped, which also keeps
      // out above zero for the division in mix.
      const double sa = s.a / 255.0 * opacity;
      if (sa <= 0.0) continue;
      Rgba& d = At(dx, dy);
      const double da = d.a / 255.0;
      // Source-over for straight alpha: colours are weighted by their alpha, summed, then divided
      // by the result alpha. A white pixel at alpha 128 (sa about 0.502) over opaque black gives
      // out 1 and red 128.
      const double out = sa + da * (1.0 - sa);
      auto mix = [&](uint8_t sc, uint8_t dc) {
        return ClampByte((sc * sa + dc * da * (1.0 - sa)) / out);
      };
      d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), ClampByte(out * 255.0)};
    }
  }
}

void RgbaImage::AddLight(const RgbaImage& source, int x, int y) {
  for (int sy = 0; sy < source.Height(); ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= height_) continue;
    for (int sx = 0; sx < source.Width(); ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= width_) continue;
      const Rgba& s = source.At(sx, sy);
      // Destination alpha is left as it is; only colour grows. A red of 200 plus an opaque source
      // red of 100 gives 300, clamped to 255.
      const double k = s.a / 255.0;
      Rgba& d = At(dx, dy);
      d.r = ClampByte(d.r + s.r * k);
      d.g = ClampByte(d.g + s.g * k);
      d.b = ClampByte(d.b + s.b * k);
    }
  }
}

void RgbaImage::MultiplyAlpha(float factor) {
  // A factor above 1 saturates at 255 instead of wrapping.
  for (Rgba& p : pixels_) p.a = ClampByte(p.a * factor);
}

void RgbaImage::BleedColour() {
  // Rings of transparent pixels around the visible ones take their neighbours' mean colour,
  // one ring per pass, until every pixel has a colour.
  std::vector<uint8_t> known(pixels_.size());
  // With no visible pixel there is nothing to spread, so the pass loop is never entered.
  bool any = false;
  for (size_t i = 0; i < pixels_.size(); ++i) {
    known[i] = pixels_[i].a != 0;
    any = any || known[i];
  }
  if (!any) return;
  for (bool changed = true; changed;) {
    changed = false;
    // Pixels filled in this pass are marked only in next, so they cannot feed their neighbours
    // until the next pass; each pass grows the coloured area by exactly one ring.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (known[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
          for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
            const size_t j = static_cast<size_t>(ny) * width_ + nx;
            if (!known[j]) continue;
            r += pixels_[j].r;
            g += pixels_[j].g;
            b += pixels_[j].b;
            ++n;
          }
        }
        // No known neighbour yet: the pixel waits for a later pass.
        if (n == 0) continue;
        // The integer mean truncates, and alpha stays 0 so the pixel remains invisible.
        pixels_[i] = {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                      static_cast<uint8_t>(b / n), 0};
        next[i] = 1;
        changed = true;
      }
    }
    // The loop stops after a pass that fills nothing; with at least one known pixel, every pixel
    // of the grid is reached.
    known.swap(next);
  }
}

}  // namespace sw::content
