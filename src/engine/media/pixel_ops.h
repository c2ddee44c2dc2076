// Per-pixel rules shared by the row kernels: the blend, the tint and the saturating add in
// both layouts. The row loops around them differ; these must not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/media/pixel_layout.h"
#include "engine/media/row_kernels.h"

namespace sw::media::pixel_ops {

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store32(uint8_t* p, uint32_t v) {
  std::memcpy(p, &v, 4);
}
inline uint32_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void Store16(uint8_t* p, uint32_t v) {
  const uint16_t narrow = static_cast<uint16_t>(v);
  std::memcpy(p, &narrow, 2);
}

// s' = t + (((s - t) x w) >> 8), the shift rounding towards minus infinity.
inline int TintChannel(int s, int t, int w) {
  return t + (((s - t) * w) >> 8);
}

inline int BlendChannel(int s, int d, int a) {
  return (a * s + (255 - a) * d) >> 8;
}

// The three colour bytes blended with weight a; the fourth byte of d stays.
inline uint32_t Blend32(uint32_t d, uint32_t s, int a, const BlendParams& params) {
  uint32_t out = d & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    int sc = static_cast<int>((s >> shift) & 0xFF);
    if (params.tint_weight != 0) {
      sc = TintChannel(sc, static_cast<int>((params.tint >> shift) & 0xFF), params.tint_weight);
    }
    const int dc = static_cast<int>((d >> shift) & 0xFF);
    out |= static_cast<uint32_t>(BlendChannel(sc, dc, a)) << shift;
  }
  return out;
}

inline uint32_t Blend16(uint32_t d, uint32_t s, int a, const BlendParams& params,
                        const PixelLayout& layout) {
  // A full weight keeps the picture's own colour in 16-bit layouts.
  const bool tinted = params.tint_weight != 0 && params.tint_weight != 255;
  uint32_t out = 0;
  for (const ChannelLayout* channel : {&layout.red, &layout.green, &layout.blue}) {
    int sc = static_cast<int>(channel->Field(s));
    if (tinted) {
      sc = TintChannel(sc, static_cast<int>(channel->Field(params.tint)), params.tint_weight);
    }
    const int dc = static_cast<int>(channel->Field(d));
    out |= static_cast<uint32_t>(BlendChannel(sc, dc, a)) << channel->shift;
  }
  return out;
}

// One pixel under mask byte m: skipped at 0, copied when opaque, blended otherwise.
inline void BlendMasked32(uint8_t* dst, uint32_t s, int m, const BlendParams& params) {
  if (m == 0) return;
  const uint32_t d = Load32(dst);
  if (m == 255 && params.CopiesOpaque()) {
    Store32(dst, (s & 0x00FFFFFFu) | (d & 0xFF000000u));
  } else {
    Store32(dst, Blend32(d, s, (m * params.alpha) >> 8, params));
  }
}

inline void BlendMasked16(uint8_t* dst, uint32_t s, int m, const BlendParams& params,
                          const PixelLayout& layout) {
  if (m == 0) return;
  if (m == 255 && params.CopiesOpaque()) {
    Store16(dst, s);
  } else {
    Store16(dst, Blend16(Load16(dst), s, (m * params.alpha) >> 8, params, layout));
  }
}

inline uint32_t AddSaturate16(uint32_t a, uint32_t b, const PixelLayout& layout) {
  uint32_t out = 0;
  for (const ChannelLayout* channel : {&layout.red, &layout.green, &layout.blue}) {
    out |= std::min(channel->Field(a) + channel->Field(b), channel->Max()) << channel->shift;
  }
  return out;
}

inline uint8_t UniteAlpha(int d, int s, int strength) {
  return static_cast<uint8_t>(255 - (((255 - ((strength * s) >> 8)) * (255 - d)) >> 8));
}

}  // namespace sw::media::pixel_ops
