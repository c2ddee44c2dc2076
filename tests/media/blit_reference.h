// Scalar references of the blitting routines, written pixel by pixel from the rules with the
// channel arithmetic on the masked fields in place, and clipping decided per pixel. The
// engine's fast rows are compared against these byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/media/surf_engine.h"

namespace sw::media::reference {

struct Format {
  bool wide = true;  // 32-bit XRGB; otherwise 16-bit 5-6-5
  int Bytes() const { return wide ? 4 : 2; }
};

struct Field {
  uint32_t mask;
  int shift;
};

// Red, green, blue in a pixel of the format.
std::vector<Field> Fields(Format format);
uint32_t PackColour(Format format, uint32_t colour);

// A picture in the test's own terms: pixels as numbers, the mask as bytes.
struct Image {
  int width = 0;
  int height = 0;
  bool has_mask = false;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> mask;

  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t& MaskAt(int x, int y) { return mask[static_cast<size_t>(y) * width + x]; }
  uint8_t MaskAt(int x, int y) const { return mask[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Image&) const = default;
};

// For failure messages: the size and the first pixels, masks included.
void PrintTo(const Image& image, std::ostream* out);

void DrawWithAlphaChannel(Format format, const Image& source, Image& dest, int x, int y, int alpha,
                          std::optional<core::Rect> rect, uint32_t colour, int tint_weight);
void DrawWithAlphaChannelInReal(Format format, const Image& source, Image& dest, double x, double y,
                                int alpha, std::optional<core::Rect> rect, uint32_t colour,
                                int tint_weight);
void DrawList(Format format, const Image& source, Image& dest, const std::vector<DrawItem>& items,
              int screen_width, int screen_height);
void DrawSurface(Format format, const Image& source, Image& dest, std::optional<core::Rect> rect,
                 int x, int y, int screen_width, int screen_height);
void FillRectAlpha(Format format, Image& dest, core::Rect rect, uint32_t colour, int alpha);
void ClearRect(Format format, Image& dest, core::Rect rect, uint8_t value);
void AddSurfaces(Format format, Image& dest, const Image& added, const Image& second,
                 core::Rect clip, std::optional<core::Rect> added_rect,
                 std::optional<core::Rect> dest_rect);
void UniteAlpha(const Image& source, Image& dest, int x, int y, std::optional<core::Rect> rect,
                int strength);

}  // namespace sw::media::reference
