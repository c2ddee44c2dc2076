// The inner loops of the blitting routines, a row (the blends: a block of rows) per call. Two
// sets exist: a portable one and an AVX2 one chosen at run time when the processor has it;
// both give the same bytes.
#pragma once

#include <cstdint>

#include "engine/media/pixel_layout.h"

namespace sw::media {

struct BlendParams {
  int alpha = 255;      // 1..255
  int tint_weight = 0;  // 0: no tint; 1 nearly the plain colour .. 255 nearly the picture
  uint32_t tint = 0;    // the tint colour packed in the surface's layout
  bool CopiesOpaque() const { return alpha == 255 && tint_weight == 0; }
};

// The four weights of the samples (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1) of a
// picture placed between pixels.
struct SubPixelWeights {
  int w0 = 0;
  int w1 = 0;
  int w2 = 0;
  int w3 = 0;
};

// Picture rows with their mask rows over destination rows, width x height pixels.
struct BlendBlock {
  uint8_t* dst;
  int dst_pitch;
  const uint8_t* src;
  int src_pitch;
  const uint8_t* mask;
  int mask_pitch;
  int width;
  int height;
};

// Rows of pixels are raw bytes in the surface's layout; count is in pixels.
struct RowKernels {
  const char* name;
  // The blend of a whole block, so that a call sets its constants up once.
  void (*blend32)(const BlendBlock& block, const BlendParams& params);
  void (*blend16)(const BlendBlock& block, const BlendParams& params, const PixelLayout& layout);
  // Samples come from two picture rows (and their mask rows); the row draws count pixels and
  // reads count + 1 samples of each.
  void (*blend_sub_pixel32)(uint8_t* dst, const uint8_t* src0, const uint8_t* src1,
                            const uint8_t* mask0, const uint8_t* mask1, int count,
                            const SubPixelWeights& weights, const BlendParams& params);
  void (*blend_sub_pixel16)(uint8_t* dst, const uint8_t* src0, const uint8_t* src1,
                            const uint8_t* mask0, const uint8_t* mask1, int count,
                            const SubPixelWeights& weights, const BlendParams& params,
                            const PixelLayout& layout);
  // colour is packed in the surface's layout.
  void (*fill32)(uint8_t* dst, int count, uint32_t colour, int alpha);
  void (*fill16)(uint8_t* dst, int count, uint32_t colour, int alpha, const PixelLayout& layout);
  // dst = second + added with saturation; dst may be second.
  void (*add32)(uint8_t* dst, const uint8_t* second, const uint8_t* added, int count);
  void (*add16)(uint8_t* dst, const uint8_t* second, const uint8_t* added, int count,
                const PixelLayout& layout);
  // Merges a source alpha row into a destination alpha row.
  void (*unite_alpha)(uint8_t* dst, const uint8_t* src, int count, int strength);
};

const RowKernels& PortableRowKernels();
// nullptr when the processor lacks AVX2.
const RowKernels* Avx2RowKernels();
// The fastest set this processor runs.
const RowKernels& BestRowKernels();

}  // namespace sw::media
