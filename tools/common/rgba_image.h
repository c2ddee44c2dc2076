// A picture being made: straight (not premultiplied) RGBA, 8 bits a channel, rows top down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sw::content {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class RgbaImage {
 public:
  RgbaImage() = default;
  RgbaImage(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Rgba>& Pixels() const { return pixels_; }
  Rgba* Data() { return pixels_.data(); }

  // Source-over at (x, y); parts outside this picture are cut off.
  void Composite(const RgbaImage& source, int x, int y, float opacity = 1.0f);
  // Adds light: colour channels grow by the source's colour weighted by its alpha.
  void AddLight(const RgbaImage& source, int x, int y);
  void MultiplyAlpha(float factor);
  // Transparent pixels take the colour of their nearest visible neighbours, so that scaling or
  // lossy packing never pulls black into an edge.
  void BleedColour();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

uint8_t ClampByte(double value);

}  // namespace sw::content
