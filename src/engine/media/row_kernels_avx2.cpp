// The row kernels with AVX2, eight 32-bit or sixteen 16-bit pixels a step; row tails and the
// routines that are not hot enough to need it come from the portable set. Every function
// here carries the avx2 target and runs only after the processor check.
#include <immintrin.h>

#include <cstring>

#include "engine/media/pixel_ops.h"
#include "engine/media/row_kernels.h"

#define SW_AVX2 __attribute__((target("avx2")))

namespace sw::media {

namespace {

using namespace pixel_ops;

// The values one blending call uses for every step.
struct BlendConstants {
  __m256i alpha;        // alpha in the low half of each 32-bit lane
  __m256i full_weight;  // (255 x alpha) >> 8 in 16-bit lanes: the weight under a full mask
  __m256i tint;         // tint channels in 16-bit lanes, in pixel order
  __m256i tint_bytes;   // the tint as packed pixels
  __m256i weight2;      // twice the tint weight in 16-bit lanes
  __m256i x_byte;       // the unused fourth byte of each 32-bit pixel
  bool tinted;
  bool weight_one;
  bool copies;
};

SW_AVX2 BlendConstants MakeConstants32(const BlendParams& params) {
  BlendConstants c;
  c.alpha = _mm256_set1_epi32(params.alpha);
  c.full_weight = _mm256_set1_epi16(static_cast<short>((255 * params.alpha) >> 8));
  uint64_t tint = 0;
  for (int k = 0; k < 4; ++k) tint |= uint64_t{(params.tint >> (8 * k)) & 0xFF} << (16 * k);
  c.tint = _mm256_set1_epi64x(static_cast<long long>(tint));
  c.tint_bytes = _mm256_set1_epi32(static_cast<int>(params.tint));
  c.weight2 = _mm256_set1_epi16(static_cast<short>(params.tint_weight * 2));
  c.x_byte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  c.tinted = params.tint_weight != 0;
  c.weight_one = params.tint_weight == 1;
  c.copies = params.CopiesOpaque();
  return c;
}

// s' = t + (((s - t) x w) >> 8) in 16-bit lanes: the product is taken as
// ((s - t) << 7) x 2w in the high half of a 32-bit product, which rounds the same way.
SW_AVX2 inline __m256i Tint16(__m256i s, __m256i tint, __m256i weight2) {
  const __m256i difference = _mm256_slli_epi16(_mm256_sub_epi16(s, tint), 7);
  return _mm256_add_epi16(tint, _mm256_mulhi_epi16(difference, weight2));
}

// With weight 1 the tint is t, or t - 1 where the picture is darker: one step on bytes.
SW_AVX2 inline __m256i TintWeightOne(__m256i s, __m256i tint) {
  const __m256i at_least = _mm256_cmpeq_epi8(_mm256_max_epu8(s, tint), s);
  return _mm256_add_epi8(tint, _mm256_xor_si256(at_least, _mm256_set1_epi8(-1)));
}

// (a x s + (255 - a) x d) >> 8 in 16-bit lanes; every term stays below 65536.
SW_AVX2 inline __m256i BlendLanes(__m256i s, __m256i d, __m256i a) {
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, inverse)), 8);
}

// Eight pixels blended with the weights of a (16-bit lanes, unpacked like the pixels); the
// picture is tinted first when asked. The fourth bytes come out undefined.
SW_AVX2 inline __m256i BlendWeighted(__m256i d, __m256i s, __m256i a_lo, __m256i a_hi,
                                     const BlendConstants& c) {
  const __m256i zero = _mm256_setzero_si256();
  if (c.weight_one) s = TintWeightOne(s, c.tint_bytes);
  __m256i s_lo = _mm256_unpacklo_epi8(s, zero), s_hi = _mm256_unpackhi_epi8(s, zero);
  if (c.tinted && !c.weight_one) {
    s_lo = Tint16(s_lo, c.tint, c.weight2);
    s_hi = Tint16(s_hi, c.tint, c.weight2);
  }
  return _mm256_packus_epi16(BlendLanes(s_lo, _mm256_unpacklo_epi8(d, zero), a_lo),
                             BlendLanes(s_hi, _mm256_unpackhi_epi8(d, zero), a_hi));
}

// Eight pixels under a mask given per pixel in 32-bit lanes.
SW_AVX2 inline __m256i BlendEight32(__m256i d, __m256i s, __m256i m, const BlendConstants& c) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0,
                                          0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
  // a = (m x alpha) >> 8 in the low byte of each lane, then in all four bytes.
  const __m256i a =
      _mm256_shuffle_epi8(_mm256_srli_epi32(_mm256_mullo_epi16(m, c.alpha), 8), spread);
  __m256i out =
      BlendWeighted(d, s, _mm256_unpacklo_epi8(a, zero), _mm256_unpackhi_epi8(a, zero), c);
  if (c.copies) {
    out = _mm256_blendv_epi8(out, s, _mm256_cmpeq_epi32(m, _mm256_set1_epi32(255)));
  }
  const __m256i keep = _mm256_or_si256(c.x_byte, _mm256_cmpeq_epi32(m, zero));
  return _mm256_blendv_epi8(out, d, keep);
}

SW_AVX2 void BlendRow32(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int count,
                        const BlendConstants& c) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t mask8;
    std::memcpy(&mask8, mask + i, 8);
    if (mask8 == 0) continue;
    auto* out = reinterpret_cast<__m256i*>(dst + i * 4);
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
    const __m256i d = _mm256_loadu_si256(out);
    if (mask8 == ~uint64_t{0}) {
      // A full mask: a plain copy, or one weight for all eight.
      const __m256i full = c.copies ? s : BlendWeighted(d, s, c.full_weight, c.full_weight, c);
      _mm256_storeu_si256(out, _mm256_blendv_epi8(full, d, c.x_byte));
      continue;
    }
    const __m256i m = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(mask8)));
    _mm256_storeu_si256(out, BlendEight32(d, s, m, c));
  }
  if (i == count) return;
  // The last one to seven pixels, through masked loads and stores; the lanes past the row
  // have mask 0 and are not written.
  const int rest = count - i;
  uint64_t mask8 = 0;
  std::memcpy(&mask8, mask + i, static_cast<size_t>(rest));
  if (mask8 == 0) return;
  const __m256i lanes =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  auto* out = reinterpret_cast<int*>(dst + i * 4);
  const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i * 4), lanes);
  const __m256i d = _mm256_maskload_epi32(out, lanes);
  const __m256i m = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(mask8)));
  _mm256_maskstore_epi32(out, lanes, BlendEight32(d, s, m, c));
}

SW_AVX2 void BlendBlock32(const BlendBlock& b, const BlendParams& params) {
  const BlendConstants c = MakeConstants32(params);
  for (int y = 0; y < b.height; ++y) {
    BlendRow32(b.dst + y * b.dst_pitch, b.src + y * b.src_pitch, b.mask + y * b.mask_pitch, b.width,
               c);
  }
}

SW_AVX2 inline __m256i Weighted16(__m256i s00, __m256i s10, __m256i s01, __m256i s11,
                                  const __m256i w[4]) {
  __m256i sum = _mm256_mullo_epi16(s00, w[0]);
  sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(s10, w[1]));
  sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(s01, w[2]));
  sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(s11, w[3]));
  return _mm256_srli_epi16(sum, 8);
}

SW_AVX2 inline __m256i LoadMask32(const uint8_t* mask) {
  uint64_t bytes;
  std::memcpy(&bytes, mask, 8);
  return _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(bytes)));
}

SW_AVX2 inline __m256i Load256(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

SW_AVX2 void BlendSubPixelRow32(uint8_t* dst, const uint8_t* src0, const uint8_t* src1,
                                const uint8_t* mask0, const uint8_t* mask1, int count,
                                const SubPixelWeights& weights, const BlendParams& params) {
  const BlendConstants c = MakeConstants32(params);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i w[4] = {_mm256_set1_epi16(static_cast<short>(weights.w0)),
                        _mm256_set1_epi16(static_cast<short>(weights.w1)),
                        _mm256_set1_epi16(static_cast<short>(weights.w2)),
                        _mm256_set1_epi16(static_cast<short>(weights.w3))};
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    // Mask values fit the low 16 bits of their 32-bit lanes, as do the weighted sums.
    const __m256i m = Weighted16(LoadMask32(mask0 + i), LoadMask32(mask0 + i + 1),
                                 LoadMask32(mask1 + i), LoadMask32(mask1 + i + 1), w);
    if (_mm256_testz_si256(m, m)) continue;
    const __m256i p00 = Load256(src0 + i * 4), p10 = Load256(src0 + i * 4 + 4);
    const __m256i p01 = Load256(src1 + i * 4), p11 = Load256(src1 + i * 4 + 4);
    const __m256i s_lo =
        Weighted16(_mm256_unpacklo_epi8(p00, zero), _mm256_unpacklo_epi8(p10, zero),
                   _mm256_unpacklo_epi8(p01, zero), _mm256_unpacklo_epi8(p11, zero), w);
    const __m256i s_hi =
        Weighted16(_mm256_unpackhi_epi8(p00, zero), _mm256_unpackhi_epi8(p10, zero),
                   _mm256_unpackhi_epi8(p01, zero), _mm256_unpackhi_epi8(p11, zero), w);
    auto* out = reinterpret_cast<__m256i*>(dst + i * 4);
    _mm256_storeu_si256(
        out, BlendEight32(_mm256_loadu_si256(out), _mm256_packus_epi16(s_lo, s_hi), m, c));
  }
  if (i < count) {
    PortableRowKernels().blend_sub_pixel32(dst + i * 4, src0 + i * 4, src1 + i * 4, mask0 + i,
                                           mask1 + i, count - i, weights, params);
  }
}

SW_AVX2 void FillRow32(uint8_t* dst, int count, uint32_t colour, int alpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i x_byte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  uint64_t scaled = 0;
  for (int k = 0; k < 4; ++k) {
    scaled |= uint64_t{((colour >> (8 * k)) & 0xFF) * static_cast<uint32_t>(alpha)} << (16 * k);
  }
  const __m256i colour_part = _mm256_set1_epi64x(static_cast<long long>(scaled));
  const __m256i inverse = _mm256_set1_epi16(static_cast<short>(255 - alpha));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* out = reinterpret_cast<__m256i*>(dst + i * 4);
    const __m256i d = _mm256_loadu_si256(out);
    const __m256i lo = _mm256_srli_epi16(
        _mm256_add_epi16(colour_part, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inverse)),
        8);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_add_epi16(colour_part, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inverse)),
        8);
    _mm256_storeu_si256(out, _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), d, x_byte));
  }
  if (i < count) PortableRowKernels().fill32(dst + i * 4, count - i, colour, alpha);
}

SW_AVX2 void AddRow32(uint8_t* dst, const uint8_t* second, const uint8_t* added, int count) {
  const int bytes = count * 4;
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_adds_epu8(Load256(second + i), Load256(added + i)));
  }
  if (i < bytes) PortableRowKernels().add32(dst + i, second + i, added + i, (bytes - i) / 4);
}

bool Is565(const PixelLayout& layout) {
  return layout.bit_count == 16 && layout.red.mask == 0xF800 && layout.green.mask == 0x07E0 &&
         layout.blue.mask == 0x001F;
}

struct Fields565 {
  __m256i r, g, b;
};

SW_AVX2 inline Fields565 Split565(__m256i p) {
  return {_mm256_srli_epi16(p, 11),
          _mm256_and_si256(_mm256_srli_epi16(p, 5), _mm256_set1_epi16(63)),
          _mm256_and_si256(p, _mm256_set1_epi16(31))};
}

SW_AVX2 inline __m256i Join565(const Fields565& f) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(f.r, 11), _mm256_slli_epi16(f.g, 5)),
                         f.b);
}

struct BlendConstants16 {
  Fields565 tint;
  __m256i weight2;
  __m256i alpha;
  bool tinted;
  bool copies;
};

SW_AVX2 void BlendRow16(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int count,
                        const BlendConstants16& c, const BlendParams& params,
                        const PixelLayout& layout) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i m8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    if (_mm_testz_si128(m8, m8)) continue;
    auto* out = reinterpret_cast<__m256i*>(dst + i * 2);
    const __m256i s = Load256(src + i * 2);
    if (c.copies && _mm_movemask_epi8(_mm_cmpeq_epi8(m8, _mm_set1_epi8(-1))) == 0xFFFF) {
      _mm256_storeu_si256(out, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(out);
    const __m256i m = _mm256_cvtepu8_epi16(m8);
    const __m256i a = _mm256_srli_epi16(_mm256_mullo_epi16(m, c.alpha), 8);
    Fields565 fs = Split565(s);
    const Fields565 fd = Split565(d);
    if (c.tinted) {
      fs = {Tint16(fs.r, c.tint.r, c.weight2), Tint16(fs.g, c.tint.g, c.weight2),
            Tint16(fs.b, c.tint.b, c.weight2)};
    }
    __m256i result =
        Join565({BlendLanes(fs.r, fd.r, a), BlendLanes(fs.g, fd.g, a), BlendLanes(fs.b, fd.b, a)});
    if (c.copies) {
      result = _mm256_blendv_epi8(result, s, _mm256_cmpeq_epi16(m, _mm256_set1_epi16(255)));
    }
    _mm256_storeu_si256(out, _mm256_blendv_epi8(result, d, _mm256_cmpeq_epi16(m, zero)));
  }
  for (; i < count; ++i) BlendMasked16(dst + i * 2, Load16(src + i * 2), mask[i], params, layout);
}

SW_AVX2 void BlendBlock16(const BlendBlock& b, const BlendParams& params,
                          const PixelLayout& layout) {
  if (!Is565(layout)) {
    PortableRowKernels().blend16(b, params, layout);
    return;
  }
  // A full weight keeps the picture's own colour in 16-bit layouts.
  const BlendConstants16 c{Split565(_mm256_set1_epi16(static_cast<short>(params.tint))),
                           _mm256_set1_epi16(static_cast<short>(params.tint_weight * 2)),
                           _mm256_set1_epi16(static_cast<short>(params.alpha)),
                           params.tint_weight != 0 && params.tint_weight != 255,
                           params.CopiesOpaque()};
  for (int y = 0; y < b.height; ++y) {
    BlendRow16(b.dst + y * b.dst_pitch, b.src + y * b.src_pitch, b.mask + y * b.mask_pitch, b.width,
               c, params, layout);
  }
}

SW_AVX2 void AddRow16(uint8_t* dst, const uint8_t* second, const uint8_t* added, int count,
                      const PixelLayout& layout) {
  int i = 0;
  if (Is565(layout)) {
    for (; i + 16 <= count; i += 16) {
      const Fields565 a = Split565(Load256(second + i * 2));
      const Fields565 b = Split565(Load256(added + i * 2));
      const Fields565 sum{_mm256_min_epu16(_mm256_add_epi16(a.r, b.r), _mm256_set1_epi16(31)),
                          _mm256_min_epu16(_mm256_add_epi16(a.g, b.g), _mm256_set1_epi16(63)),
                          _mm256_min_epu16(_mm256_add_epi16(a.b, b.b), _mm256_set1_epi16(31))};
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 2), Join565(sum));
    }
  }
  if (i < count) {
    PortableRowKernels().add16(dst + i * 2, second + i * 2, added + i * 2, count - i, layout);
  }
}

}  // namespace

const RowKernels* Avx2RowKernels() {
  static const RowKernels* const kernels = []() -> const RowKernels* {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2")) return nullptr;
    static RowKernels set = PortableRowKernels();
    set.name = "avx2";
    set.blend32 = BlendBlock32;
    set.blend16 = BlendBlock16;
    set.blend_sub_pixel32 = BlendSubPixelRow32;
    set.fill32 = FillRow32;
    set.add32 = AddRow32;
    set.add16 = AddRow16;
    return &set;
  }();
  return kernels;
}

const RowKernels& BestRowKernels() {
  const RowKernels* avx2 = Avx2RowKernels();
  return avx2 != nullptr ? *avx2 : PortableRowKernels();
}

}  // namespace sw::media
