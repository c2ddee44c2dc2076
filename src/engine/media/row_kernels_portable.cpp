// The row kernels in plain C++: the set every processor runs, and what the AVX2 set leaves
// to it (rows of other 16-bit layouts, the last pixels of sub-pixel rows).
#include <cstring>

#include "engine/media/pixel_ops.h"
#include "engine/media/row_kernels.h"

namespace sw::media {

namespace {

using namespace pixel_ops;

// Eight mask bytes at once: sprites are mostly fully transparent or fully opaque.
uint64_t LoadMask8(const uint8_t* mask) {
  // memcpy reads the eight bytes without alignment or aliasing limits, so mask may point anywhere,
  // but eight bytes must be readable from it.
  uint64_t bytes;
  std::memcpy(&bytes, mask, 8);
  return bytes;
}

void BlendRow32(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int count,
                const BlendParams& params) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const uint64_t mask8 = LoadMask8(mask + i);
    // A zero word means all eight mask bytes are 0, so these eight destination pixels are left as
    // they are.
    if (mask8 == 0) continue;
    for (int k = i; k < i + 8; ++k)
      BlendMasked32(dst + k * 4, Load32(src + k * 4), mask[k], params);
  }
  // The tail covers count % 8 pixels one at a time: for count 13, the loop above covers 0..7 and
  // this one covers 8..12.
  for (; i < count; ++i) BlendMasked32(dst + i * 4, Load32(src + i * 4), mask[i], params);
}

void BlendRow16(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int count,
                const BlendParams& params, const PixelLayout& layout) {
  // This is read once per row rather than once per pixel, because it decides the opaque shortcut
  // below.
  const bool copies = params.CopiesOpaque();
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const uint64_t mask8 = LoadMask8(mask + i);
    if (mask8 == 0) continue;
    // An all-ones word means every mask byte is 255. When the params copy opaque pixels, eight
    // 2-byte pixels are copied as one 16-byte block.
    if (copies && mask8 == ~uint64_t{0}) {
      std::memcpy(dst + i * 2, src + i * 2, 16);
      continue;
    }
    for (int k = i; k < i + 8; ++k)
      BlendMasked16(dst + k * 2, Load16(src + k * 2), mask[k], params, layout);
  }
  for (; i < count; ++i) BlendMasked16(dst + i * 2, Load16(src + i * 2), mask[i], params, layout);
}

void BlendBlock32(const BlendBlock& b, const BlendParams& params) {
  for (int y = 0; y < b.height; ++y) {
    // Destination, source and mask each advance by their own pitch, so the mask can be one byte
    // per pixel while the pixels take four.
    BlendRow32(b.dst + y * b.dst_pitch, b.src + y * b.src_pitch, b.mask + y * b.mask_pitch, b.width,
               params);
  }
}

void BlendBlock16(const BlendBlock& b, const BlendParams& params, const PixelLayout& layout) {
  for (int y = 0; y < b.height; ++y) {
    BlendRow16(b.dst + y * b.dst_pitch, b.src + y * b.src_pitch, b.mask + y * b.mask_pitch, b.width,
               params, layout);
  }
}

int WeightedSample(const SubPixelWeights& w, int s00, int s10, int s01, int s11) {
  // The weights are in 256ths. With all four at 64 and samples 100, 200, 0, 0, this gives (6400 +
  // 12800) >> 8 = 75.
  return (w.w0 * s00 + w.w1 * s10 + w.w2 * s01 + w.w3 * s11) >> 8;
}

void BlendSubPixelRow32(uint8_t* dst, const uint8_t* src0, const uint8_t* src1,
                        const uint8_t* mask0, const uint8_t* mask1, int count,
                        const SubPixelWeights& weights, const BlendParams& params) {
  for (int i = 0; i < count; ++i) {
    // The mask is interpolated from a 2 x 2 neighbourhood, and index i + 1 is read, so both mask
    // rows need count + 1 entries. Likewise each source row needs count + 1 pixels.
    const int m = WeightedSample(weights, mask0[i], mask0[i + 1], mask1[i], mask1[i + 1]);
    // A fully transparent interpolated mask skips the pixel without loading any source pixels.
    if (m == 0) continue;
    const uint32_t p00 = Load32(src0 + i * 4), p10 = Load32(src0 + i * 4 + 4);
    const uint32_t p01 = Load32(src1 + i * 4), p11 = Load32(src1 + i * 4 + 4);
    uint32_t s = 0;
    // Only the three low bytes, at shifts 0, 8 and 16, are interpolated; the top byte of s stays
    // 0.
    for (int shift = 0; shift < 24; shift += 8) {
      const int channel = WeightedSample(weights, (p00 >> shift) & 0xFF, (p10 >> shift) & 0xFF,
                                         (p01 >> shift) & 0xFF, (p11 >> shift) & 0xFF);
      s |= static_cast<uint32_t>(channel) << shift;
    }
    BlendMasked32(dst + i * 4, s, m, params);
  }
}

void BlendSubPixelRow16(uint8_t* dst, const uint8_t* src0, const uint8_t* src1,
                        const uint8_t* mask0, const uint8_t* mask1, int count,
                        const SubPixelWeights& weights, const BlendParams& params,
                        const PixelLayout& layout) {
  for (int i = 0; i < count; ++i) {
    const int m = WeightedSample(weights, mask0[i], mask0[i + 1], mask1[i], mask1[i + 1]);
    if (m == 0) continue;
    const uint32_t p00 = Load16(src0 + i * 2), p10 = Load16(src0 + i * 2 + 2);
    const uint32_t p01 = Load16(src1 + i * 2), p11 = Load16(src1 + i * 2 + 2);
    uint32_t s = 0;
    // Channels of a 16-bit pixel are not byte-aligned. Each of red, green and blue is therefore
    // taken out through its ChannelLayout, weighted, and put back at that channel's shift.
    for (const ChannelLayout* c : {&layout.red, &layout.green, &layout.blue}) {
      const int channel =
          WeightedSample(weights, c->Field(p00), c->Field(p10), c->Field(p01), c->Field(p11));
      s |= static_cast<uint32_t>(channel) << c->shift;
    }
    BlendMasked16(dst + i * 2, s, m, params, layout);
  }
}

void FillRow32(uint8_t* dst, int count, uint32_t colour, int alpha) {
  // Only alpha is set and every other field keeps its default, so each pixel is blended towards
  // colour at one constant alpha, with no mask.
  const BlendParams params{.alpha = alpha};
  for (int i = 0; i < count; ++i)
    Store32(dst + i * 4, Blend32(Load32(dst + i * 4), colour, alpha, params));
}

void FillRow16(uint8_t* dst, int count, uint32_t colour, int alpha, const PixelLayout& layout) {
  const BlendParams params{.alpha = alpha};
  for (int i = 0; i < count; ++i) {
    Store16(dst + i * 2, Blend16(Load16(dst + i * 2), colour, alpha, params, layout));
  }
}

void AddRow32(uint8_t* dst, const uint8_t* second, const uint8_t* added, int count) {
  for (int i = 0; i < count * 4; ++i) {
    // This works byte by byte over all four bytes of each pixel, fourth included. Sums above 255
    // clamp: 200 + 100 = 300 becomes 255.
    dst[i] = static_cast<uint8_t>(std::min(second[i] + added[i], 255));
  }
}

void AddRow16(uint8_t* dst, const uint8_t* second, const uint8_t* added, int count,
              const PixelLayout& layout) {
  for (int i = 0; i < count; ++i) {
    // Saturation goes through the layout because a 16-bit channel can overflow into its
    // neighbour's bits.
    Store16(dst + i * 2, AddSaturate16(Load16(second + i * 2), Load16(added + i * 2), layout));
  }
}

void UniteAlphaRow(uint8_t* dst, const uint8_t* src, int count, int strength) {
  for (int i = 0; i < count; ++i) dst[i] = UniteAlpha(dst[i], src[i], strength);
}

}  // namespace

const RowKernels& PortableRowKernels() {
  // The static table is built once, on the first call, and the same reference is returned after
  // that. The blend slots take whole blocks, while the others take single rows.
  static const RowKernels kernels{
      .name = "portable",
      .blend32 = BlendBlock32,
      .blend16 = BlendBlock16,
      .blend_sub_pixel32 = BlendSubPixelRow32,
      .blend_sub_pixel16 = BlendSubPixelRow16,
      .fill32 = FillRow32,
      .fill16 = FillRow16,
      .add32 = AddRow32,
      .add16 = AddRow16,
      .unite_alpha = UniteAlphaRow,
  };
  return kernels;
}

}  // namespace sw::media
