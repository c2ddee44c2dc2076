// Drawing with cairo into an RgbaImage: a canvas owns a cairo surface and context and hands
// the finished picture back unpremultiplied.
#pragma once

#include <cairo.h>

#include <memory>
#include <string_view>

#include "rgba_image.h"

namespace sw::content {

class CairoCanvas {
 public:
  CairoCanvas(int width, int height);
  // Starts from a picture (for drawing over a sky, say).
  explicit CairoCanvas(const RgbaImage& start);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  cairo_t* Context() { return context_; }
  RgbaImage Picture() const;

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;
};

// Renders SVG text at the given size (the document is scaled to fit it). Throws
// std::runtime_error naming `source` when the SVG does not parse or render.
RgbaImage RenderSvg(std::string_view svg, std::string_view source, int width, int height);
// The size the SVG document asks for, rounded up to whole pixels.
void SvgSize(std::string_view svg, std::string_view source, int& width, int& height);

}  // namespace sw::content
