/*
 * Wraps cairo image surfaces for the content tools. A canvas owns an ARGB32 surface and a context
 * drawing into it. It can start from an RgbaImage, premultiplying each pixel, and it returns its
 * pixels as a straight-alpha RgbaImage. SVG text goes through librsvg: OpenSvg parses it at 96
 * dpi, SvgSize reads its intrinsic size, and RenderSvg draws it into a fresh canvas scaled to the
 * requested size. Failures become std::runtime_error naming the caller's source.
 */
#include "cairo_canvas.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sw::content {

namespace {

cairo_surface_t* NewSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo returns an error surface rather than null, so the status decides. The surface is still
  // destroyed before throwing.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                             std::to_string(height) + " canvas");
  }
  return surface;
}

struct HandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// The handle is released through g_object_unref whenever the unique_ptr goes away, including when
// a caller throws. The GError is freed once its message is copied.
std::unique_ptr<RsvgHandle, HandleDeleter> OpenSvg(std::string_view svg, std::string_view source) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    std::string message = std::string(source) + ": SVG does not parse";
    if (error != nullptr) {
      message += std::string(": ") + error->message;
      g_error_free(error);
    }
    throw std::runtime_error(message);
  }
  rsvg_handle_set_dpi(handle, 96.0);
  return std::unique_ptr<RsvgHandle, HandleDeleter>(handle);
}

}  // namespace

// surface_ is declared before context_, so the surface exists when the context is created on it.
CairoCanvas::CairoCanvas(int width, int height)
    : surface_(NewSurface(width, height)), context_(cairo_create(surface_)) {}

CairoCanvas::CairoCanvas(const RgbaImage& start) : CairoCanvas(start.Width(), start.Height()) {
  // The surface is flushed before its bytes are written directly and marked dirty afterwards, so
  // cairo sees the new pixels.
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < start.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < start.Width(); ++x) {
      const Rgba& p = start.At(x, y);
      // Premultiplies with rounding. For example c = 200 and a = 128 give (25600 + 127) / 255 =
      // 100. Each pixel is written as one native uint32 with alpha in the top byte, which is
      // cairo's ARGB32 layout.
      auto pre = [&](uint8_t c) { return static_cast<uint32_t>((c * p.a + 127) / 255); };
      row[x] = (static_cast<uint32_t>(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

// The context is destroyed before the surface it draws on.
CairoCanvas::~CairoCanvas() {
  cairo_destroy(context_);
  cairo_surface_destroy(surface_);
}

RgbaImage CairoCanvas::Picture() const {
  cairo_surface_flush(surface_);
  const int width = cairo_image_surface_get_width(surface_);
  const int height = cairo_image_surface_get_height(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  RgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t v = row[x];
      const uint8_t a = static_cast<uint8_t>(v >> 24);
      auto un = [&](uint32_t c) {
        // Undoes premultiplication with rounding. 100 at a = 128 gives (25500 + 64) / 128 = 199,
        // so 200 comes back as 199. Fully transparent pixels get colour 0, and std::min caps the
        // result at 255.
        return a == 0 ? uint8_t{0} : static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
      };
      image.At(x, y) = {un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), a};
    }
  }
  return image;
}

void SvgSize(std::string_view svg, std::string_view source, int& width, int& height) {
  auto handle = OpenSvg(svg, source);
  gdouble w = 0, h = 0;
  // Throws when librsvg cannot give the document's size in pixels.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h)) {
    throw std::runtime_error(std::string(source) + ": SVG has no width and height in pixels");
  }
  // Fractional sizes round up, so 10.2 becomes 11.
  width = static_cast<int>(std::ceil(w));
  height = static_cast<int>(std::ceil(h));
}

RgbaImage RenderSvg(std::string_view svg, std::string_view source, int width, int height) {
  auto handle = OpenSvg(svg, source);
  CairoCanvas canvas(width, height);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  // The viewport is the whole canvas, so the document is scaled to width by height.
  if (!rsvg_handle_render_document(handle.get(), canvas.Context(), &viewport, &error)) {
    std::string message = std::string(source) + ": SVG does not render";
    if (error != nullptr) {
      message += std::string(": ") + error->message;
      g_error_free(error);
    }
    throw std::runtime_error(message);
  }
  // The cairo context can hold an error even when librsvg reports success, so it is checked
  // separately.
  if (cairo_status(canvas.Context()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string(source) + ": SVG does not render: " +
                             cairo_status_to_string(cairo_status(canvas.Context())));
  }
  return canvas.Picture();
}

}  // namespace sw::content
