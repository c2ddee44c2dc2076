/*
 * Scalar versions of the engine's blits, each a walk over every source or destination pixel that
 * decides clipping for that pixel alone. Channel arithmetic works on each field masked where it
 * sits in the pixel, as Fields lists them, and PackColour turns a colour with red in its low byte
 * into a pixel of the format. Masked drawing shares BlendReference and the per-pixel
 * ApplyMaskRule, while unmasked drawing shares CopyReference. Each routine changes the Image it is
 * given in place, and the tests compare that Image with the engine's surface.
 */
#include "blit_reference.h"

#include <algorithm>
#include <cmath>

namespace sw::media::reference {

// Masks stay in place and are applied without shifting, so 16-bit green is 0x07E0 and its values
// run from 0 to 0x07E0 in steps of 0x20.
std::vector<Field> Fields(Format format) {
  if (format.wide) return {{0xFF0000u, 16}, {0x00FF00u, 8}, {0x0000FFu, 0}};
  return {{0xF800u, 11}, {0x07E0u, 5}, {0x001Fu, 0}};
}

// Colour 0x0080FF (red 0xFF, green 0x80, blue 0) packs to 0xFF8000 in 32 bits, and in 5-6-5 to (31
// << 11) | (32 << 5) | 0 = 0xFC00, with the low bits of each channel dropped.
uint32_t PackColour(Format format, uint32_t colour) {
  const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  if (format.wide) return (r << 16) | (g << 8) | b;
  return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

namespace {

// Every colour bit of the format. In 32 bits the top byte lies outside it, and the blends carry
// that byte over from the destination.
uint32_t Colours(Format format) {
  return format.wide ? 0xFFFFFFu : 0xFFFFu;
}

// The tinted picture value of one field, the difference taken on the fields in place.
int64_t TintField(int64_t s, int64_t t, int w) {
  // Moves from t toward s by w / 256 on unshifted fields, so the caller masks the result: s =
  // 0xFF0000, t = 0, w = 128 gives 0x7F8000, which the red mask cuts to 0x7F0000.
  return t + (((s - t) * w) >> 8);
}

// One pixel by the mask rule: skip at 0, copy when opaque, otherwise tint and blend.
uint32_t ApplyMaskRule(Format format, uint32_t d, uint32_t s, int m, int alpha, uint32_t tint,
                       int w) {
  if (m == 0) return d;
  if (m == 255 && alpha == 255 && w == 0) return (s & Colours(format)) | (d & ~Colours(format));
  // The mask is scaled by alpha with a shift by 8, so m = 255 and alpha = 255 give 254, and a
  // tinted or partly transparent pixel never takes the full source value.
  const int a = (m * alpha) >> 8;
  uint32_t out = d & ~Colours(format);
  for (const Field& f : Fields(format)) {
    int64_t sf = s & f.mask;
    // The tint applies for any nonzero weight, except that weight 255 in the 16-bit format leaves
    // the source field as it is.
    if (w != 0 && (format.wide || w != 255)) sf = TintField(sf, tint & f.mask, w) & f.mask;
    const int64_t df = d & f.mask;
    // Each field becomes (sf * a + df * (255 - a)) >> 8: a = 254, sf = 0xFF, df = 0 gives 253.
    // Bits that fall below the field are masked off.
    out |= static_cast<uint32_t>(((sf * a + df * (255 - a)) >> 8) & f.mask);
  }
  return out;
}

bool Inside(const Image& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// x, y and the rectangle's left and top are each raised to 0 on their own. So x = -5 with left 0
// puts source column 0 at destination column 0 rather than skipping five columns. Every pixel must
// then lie in both images and before the screen limits.
void CopyReference(const Image& source, Image& dest, core::Rect rect, int x, int y,
                   int screen_width, int screen_height) {
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  x = std::max(x, 0);
  y = std::max(y, 0);
  // Nothing is drawn when the clamped start is already at or past the screen's right or bottom
  // edge.
  if (x >= screen_width || y >= screen_height) return;
  for (int sy = rect.top; sy < rect.bottom; ++sy) {
    for (int sx = rect.left; sx < rect.right; ++sx) {
      const int dx = x + sx - rect.left, dy = y + sy - rect.top;
      if (!Inside(source, sx, sy) || !Inside(dest, dx, dy)) continue;
      if (dx >= screen_width || dy >= screen_height) continue;
      dest.At(dx, dy) = source.At(sx, sy);
    }
  }
}

core::Rect Whole(const Image& image) {
  return {0, 0, image.width, image.height};
}

// Walks like CopyReference but without the clamping, so negative positions clip pixel by pixel.
// limit_width and limit_height cut in addition to the destination's own size.
void BlendReference(Format format, const Image& source, Image& dest, int x, int y, int alpha,
                    core::Rect rect, uint32_t colour, int w, int limit_width, int limit_height) {
  const uint32_t tint = PackColour(format, colour);
  for (int sy = rect.top; sy < rect.bottom; ++sy) {
    for (int sx = rect.left; sx < rect.right; ++sx) {
      const int dx = x + sx - rect.left, dy = y + sy - rect.top;
      if (!Inside(source, sx, sy) || !Inside(dest, dx, dy)) continue;
      if (dx >= limit_width || dy >= limit_height) continue;
      dest.At(dx, dy) = ApplyMaskRule(format, dest.At(dx, dy), source.At(sx, sy),
                                      source.MaskAt(sx, sy), alpha, tint, w);
    }
  }
}

}  // namespace

void DrawSurface(Format, const Image& source, Image& dest, std::optional<core::Rect> rect, int x,
                 int y, int screen_width, int screen_height) {
  // A missing rectangle means the whole source, and the format plays no part in a plain copy.
  CopyReference(source, dest, rect.value_or(core::Rect{0, 0, source.width, source.height}), x, y,
                screen_width, screen_height);
}

void DrawWithAlphaChannel(Format format, const Image& source, Image& dest, int x, int y, int alpha,
                          std::optional<core::Rect> rect, uint32_t colour, int tint_weight) {
  // Alpha 0 draws nothing. An unmasked source is copied regardless of alpha and tint, within an
  // 800 x 600 screen, while a masked one blends and is limited only by the destination.
  if (alpha == 0) return;
  const core::Rect r = rect.value_or(Whole(source));
  if (!source.has_mask) {
    CopyReference(source, dest, r, x, y, 800, 600);
    return;
  }
  BlendReference(format, source, dest, x, y, alpha, r, colour, tint_weight, dest.width,
                 dest.height);
}

void DrawWithAlphaChannelInReal(Format format, const Image& source, Image& dest, double x, double y,
                                int alpha, std::optional<core::Rect> rect, uint32_t colour,
                                int tint_weight) {
  if (alpha == 0) return;
  // This is floor, not truncation: x = -2.3 gives ix = -3.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const core::Rect r = rect.value_or(Whole(source));
  if (!source.has_mask) {
    CopyReference(source, dest, r, ix, iy, 800, 600);
    return;
  }
  // These are the weights for the 2 x 2 block at (sx, sy). For x = 5.25, y = 3.0: ix 5, fx 0.75,
  // fy 1, so w0 = w1 = 0, w2 = 63 and w3 = 191. Truncation keeps the four at 255 or less; here
  // they sum to 254.
  const double fx = 1 - (x - ix), fy = 1 - (y - iy);
  const int w0 = static_cast<int>((1 - fx) * 255 * (1 - fy));
  const int w1 = static_cast<int>(255 * fx * (1 - fy));
  const int w2 = static_cast<int>((1 - fx) * 255 * fy);
  const int w3 = static_cast<int>(255 * fx * fy);
  const uint32_t tint = PackColour(format, colour);
  // The last sample column and row inside the picture, the rectangle and the destination
  // only serve as neighbours.
  const int last_x = std::min(r.right, source.width) - 1;
  const int last_y = std::min(r.bottom, source.height) - 1;
  // The loops stop before last_x and last_y, so sx + 1 and sy + 1 still index the picture.
  for (int sy = r.top; sy < last_y; ++sy) {
    for (int sx = r.left; sx < last_x; ++sx) {
      const int dx = ix + sx - r.left, dy = iy + sy - r.top;
      if (sx < 0 || sy < 0 || dx < 0 || dy < 0) continue;
      // The last destination column and row are left unwritten as well.
      if (dx >= dest.width - 1 || dy >= dest.height - 1) continue;
      // Applies the four weights to any sampler over the block and shifts by 8, so the mask and
      // each colour field are interpolated the same way.
      const auto weigh = [&](auto sample) {
        return (w0 * sample(sx, sy) + w1 * sample(sx + 1, sy) + w2 * sample(sx, sy + 1) +
                w3 * sample(sx + 1, sy + 1)) >>
               8;
      };
      const int m = weigh([&](int px, int py) { return int64_t{source.MaskAt(px, py)}; });
      uint32_t s = 0;
      for (const Field& f : Fields(format)) {
        const int64_t value =
            weigh([&](int px, int py) { return int64_t{source.At(px, py) & f.mask}; });
        // The weighted sum of an in-place field can carry bits below the field's lowest bit, and
        // the mask removes them.
        s |= static_cast<uint32_t>(value) & f.mask;
      }
      dest.At(dx, dy) = ApplyMaskRule(format, dest.At(dx, dy), s, m, alpha, tint, tint_weight);
    }
  }
}

// Items with alpha 0 are skipped. With an unmasked source each item is a plain copy clipped to the
// screen. Otherwise it is a blend in the item's colour at tint weight 1, clipped to both the
// destination and the screen.
void DrawList(Format format, const Image& source, Image& dest, const std::vector<DrawItem>& items,
              int screen_width, int screen_height) {
  for (const DrawItem& item : items) {
    if (item.alpha == 0) continue;
    if (!source.has_mask) {
      CopyReference(source, dest, item.rect, item.x, item.y, screen_width, screen_height);
      continue;
    }
    BlendReference(format, source, dest, item.x, item.y, item.alpha, item.rect, item.colour, 1,
                   screen_width, screen_height);
  }
}

// The rectangle is clipped to the destination, so an inverted one fills nothing. Each field
// becomes (alpha * c + (255 - alpha) * d) >> 8, so alpha 255, c 0xFF, d 0 gives 254. Bits outside
// the colours are kept.
void FillRectAlpha(Format format, Image& dest, core::Rect rect, uint32_t colour, int alpha) {
  const uint32_t c = PackColour(format, colour);
  for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, dest.height); ++y) {
    for (int x = std::max(rect.left, 0); x < std::min(rect.right, dest.width); ++x) {
      const uint32_t d = dest.At(x, y);
      uint32_t out = d & ~Colours(format);
      for (const Field& f : Fields(format)) {
        const int64_t value =
            (int64_t{alpha} * (c & f.mask) + int64_t{255 - alpha} * (d & f.mask)) >> 8;
        out |= static_cast<uint32_t>(value) & f.mask;
      }
      dest.At(x, y) = out;
    }
  }
}

void ClearRect(Format format, Image& dest, core::Rect rect, uint8_t value) {
  // The byte is repeated into every byte of the pixel, so 0x12 gives 0x12121212 or 0x1212, and the
  // bits outside the colours are replaced too.
  const uint32_t fill = format.wide ? value * 0x01010101u : value * 0x0101u;
  for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, dest.height); ++y) {
    for (int x = std::max(rect.left, 0); x < std::min(rect.right, dest.width); ++x) {
      dest.At(x, y) = fill;
    }
  }
}

void AddSurfaces(Format format, Image& dest, const Image& added, const Image& second,
                 core::Rect clip, std::optional<core::Rect> added_rect,
                 std::optional<core::Rect> dest_rect) {
  // Missing rectangles mean the whole added picture and the whole destination. Offsets run over
  // the smaller width and the smaller height of the two.
  const core::Rect from = added_rect.value_or(core::Rect{0, 0, added.width, added.height});
  const core::Rect onto = dest_rect.value_or(core::Rect{0, 0, dest.width, dest.height});
  const auto in_clip = [&](int x, int y) {
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
  };
  const Image base = second;  // the destination may be the second source
  for (int ky = 0; ky < std::min(from.Height(), onto.Height()); ++ky) {
    for (int kx = 0; kx < std::min(from.Width(), onto.Width()); ++kx) {
      const int ax = from.left + kx, ay = from.top + ky, dx = onto.left + kx, dy = onto.top + ky;
      // A pixel counts only if its added and destination positions both lie in the clip and each
      // lies inside its image, the second source included.
      if (!in_clip(ax, ay) || !in_clip(dx, dy) || !Inside(added, ax, ay) || !Inside(dest, dx, dy) ||
          !Inside(base, dx, dy)) {
        continue;
      }
      const uint32_t a = base.At(dx, dy), b = added.At(ax, ay);
      uint32_t out = 0;
      if (format.wide) {
        for (int shift = 0; shift < 32; shift += 8) {
          // All four bytes are summed with saturation, the top byte too: 0xC0 + 0x50 gives 0xFF.
          out |= std::min((a >> shift & 0xFF) + (b >> shift & 0xFF), 255u) << shift;
        }
      } else {
        // Fields are summed in place before the min, so two full reds, 0xF800 + 0xF800, saturate
        // to 0xF800.
        for (const Field& f : Fields(format)) out |= std::min((a & f.mask) + (b & f.mask), f.mask);
      }
      dest.At(dx, dy) = out;
    }
  }
}

void UniteAlpha(const Image& source, Image& dest, int x, int y, std::optional<core::Rect> rect,
                int strength) {
  const core::Rect r = rect.value_or(Whole(source));
  bool touched = false;
  // Works on a copy, and an unmasked destination starts from a zero mask. The copy replaces dest
  // only once some pixel overlapped, so a miss leaves an unmasked destination unmasked.
  Image result = dest;
  if (!result.has_mask) result.mask.assign(result.pixels.size(), 0);
  for (int sy = r.top; sy < r.bottom; ++sy) {
    for (int sx = r.left; sx < r.right; ++sx) {
      const int dx = x + sx - r.left, dy = y + sy - r.top;
      if (!Inside(source, sx, sy) || !Inside(dest, dx, dy)) continue;
      // Pixels of an unmasked source count as 255.
      const int s = source.has_mask ? source.MaskAt(sx, sy) : 255;
      const int d = result.MaskAt(dx, dy);
      // Strength 255 with source 128 over destination 0 gives 255 - ((128 * 255) >> 8) = 128, and
      // source 255 over 0 gives 255.
      result.MaskAt(dx, dy) =
          static_cast<uint8_t>(255 - (((255 - ((strength * s) >> 8)) * (255 - d)) >> 8));
      touched = true;
    }
  }
  if (!touched) return;
  result.has_mask = true;
  dest = result;
}

// Prints the size, then every pixel in hex, one picture row per line, with the mask byte after a
// slash when there is a mask.
void PrintTo(const Image& image, std::ostream* out) {
  *out << image.width << " x " << image.height << (image.has_mask ? " with mask" : "") << std::hex;
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    *out << (i % static_cast<size_t>(image.width) == 0 ? "\n " : " ") << image.pixels[i];
    if (image.has_mask) *out << "/" << int{image.mask[i]};
  }
  *out << std::dec;
}

}  // namespace sw::media::reference
