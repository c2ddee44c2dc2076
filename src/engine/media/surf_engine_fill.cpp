// Rectangles, the additive layer, mask merging and colour shifts.
#include <algorithm>
#include <cstring>

#include "engine/media/hls.h"
#include "engine/media/picture_clip.h"
#include "engine/media/surf_engine.h"

namespace sw::media {

namespace {

// Top and left below 0 become 0; right and bottom stop at the surface's edges.
core::Rect ClipToSurface(core::Rect rect, const Surface& surface) {
  return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, surface.width),
          std::min(rect.bottom, surface.height)};
}

}  // namespace

void SurfaceEngine::FillRectAlpha(std::string_view dest, core::Rect rect, uint32_t colour,
                                  int alpha) {
  Surface* to = Drawable(dest);
  if (to == nullptr) return;
  // An empty result, such as a rectangle lying wholly off the surface, fills nothing.
  const core::Rect area = ClipToSurface(rect, *to);
  if (area.Empty()) return;
  // The colour is packed once into the surface layout and alpha is clamped to 0..255. Each row is
  // then handed to the kernel for the layout's bit count.
  const uint32_t packed = layout_.PackColour(colour);
  alpha = std::clamp(alpha, 0, 255);
  const int bytes = layout_.BytesPerPixel();
  for (int y = area.top; y < area.bottom; ++y) {
    uint8_t* row = to->Row(y) + area.left * bytes;
    if (layout_.bit_count == 32) {
      kernels_->fill32(row, area.Width(), packed, alpha);
    } else {
      kernels_->fill16(row, area.Width(), packed, alpha, layout_);
    }
  }
}

void SurfaceEngine::ClearRect(std::string_view dest, core::Rect rect, uint8_t value) {
  Surface* to = Drawable(dest);
  if (to == nullptr) return;
  const core::Rect area = ClipToSurface(rect, *to);
  if (area.Empty()) return;
  const int bytes = layout_.BytesPerPixel();
  for (int y = area.top; y < area.bottom; ++y) {
    // Every byte of each pixel in the area is set to value, so with multi-byte pixels all bytes of
    // a pixel hold the same value.
    std::memset(to->Row(y) + area.left * bytes, value, static_cast<size_t>(area.Width()) * bytes);
  }
}

// Both rectangles are cut together, so that each added pixel still meets the destination
// pixel it met before the cut: to the clip rectangle and to the surfaces' own edges.
void SurfaceEngine::AddSurfaces(std::string_view dest, std::string_view added,
                                std::string_view second, std::optional<core::Rect> clip,
                                std::optional<core::Rect> added_rect,
                                std::optional<core::Rect> dest_rect) {
  Surface* to = Drawable(dest);
  const Surface* plus = Drawable(added);
  const Surface* base = Drawable(second);
  if (to == nullptr || plus == nullptr || base == nullptr) return;
  // Without a clip, the screen size is the limit; without rectangles, each surface is used whole.
  const core::Rect limits = clip.value_or(core::Rect{0, 0, screen_width_, screen_height_});
  const core::Rect from = added_rect.value_or(core::Rect{0, 0, plus->width, plus->height});
  const core::Rect onto = dest_rect.value_or(core::Rect{0, 0, to->width, to->height});
  // The destination is read from base and written to to, so both must hold every destination
  // pixel, and the smaller of their sizes bounds it.
  const int64_t dest_width = std::min(to->width, base->width);
  const int64_t dest_height = std::min(to->height, base->height);
  // Offsets k inside both rectangles, counted from their top-left corners.
  const int64_t first_x =
      std::max({int64_t{0}, int64_t{limits.left} - from.left, int64_t{limits.left} - onto.left,
                -int64_t{from.left}, -int64_t{onto.left}});
  const int64_t first_y =
      std::max({int64_t{0}, int64_t{limits.top} - from.top, int64_t{limits.top} - onto.top,
                -int64_t{from.top}, -int64_t{onto.top}});
  const int64_t end_x =
      std::min({int64_t{from.Width()}, int64_t{onto.Width()}, int64_t{limits.right} - from.left,
                int64_t{limits.right} - onto.left, int64_t{plus->width} - from.left,
                dest_width - onto.left});
  const int64_t end_y =
      std::min({int64_t{from.Height()}, int64_t{onto.Height()}, int64_t{limits.bottom} - from.top,
                int64_t{limits.bottom} - onto.top, int64_t{plus->height} - from.top,
                dest_height - onto.top});
  // Example: with from.left -5, onto.left 10 and limits.left 0, first_x is max(0, 5, -10, 5, -10)
  // = 5, so added column 0 meets destination column 15. The 64-bit sums cannot overflow, and an
  // empty range leaves everything untouched.
  if (end_x <= first_x || end_y <= first_y) return;
  const int count = static_cast<int>(end_x - first_x);
  const int bytes = layout_.BytesPerPixel();
  // For each row, the kernel gets the destination row, the base row at the same place and the
  // added row, each count pixels long from the first shared offset.
  for (int64_t k = first_y; k < end_y; ++k) {
    const int dest_y = static_cast<int>(onto.top + k);
    const int dest_x = static_cast<int>(onto.left + first_x) * bytes;
    const uint8_t* add_row =
        plus->Row(static_cast<int>(from.top + k)) + static_cast<int>(from.left + first_x) * bytes;
    if (layout_.bit_count == 32) {
      kernels_->add32(to->Row(dest_y) + dest_x, base->Row(dest_y) + dest_x, add_row, count);
    } else {
      kernels_->add16(to->Row(dest_y) + dest_x, base->Row(dest_y) + dest_x, add_row, count,
                      layout_);
    }
  }
}

void SurfaceEngine::UniteAlpha(std::string_view source, std::string_view dest, int x, int y,
                               std::optional<core::Rect> source_rect, uint8_t strength) {
  // The surfaces are found with FindSurface rather than Drawable. Only the masks are used here;
  // colour pixels are neither read nor written.
  const Surface* from = FindSurface(source);
  Surface* to = FindSurface(dest);
  if (from == nullptr || to == nullptr) return;
  const core::Rect rect = source_rect.value_or(core::Rect{0, 0, from->width, from->height});
  const auto clip = ClipPicture(rect, x, y, from->width, from->height, to->width, to->height);
  if (!clip) return;
  // A destination without a mask gets one of width x height zero bytes, fully transparent, before
  // merging. It is made only after clipping has left something to merge.
  if (!to->HasMask()) {
    to->alpha_pitch = to->width;
    to->alpha.assign(static_cast<size_t>(to->width) * to->height, 0);
  }
  // A picture without mask is opaque all over.
  const std::vector<uint8_t> opaque(from->HasMask() ? 0 : static_cast<size_t>(clip->width), 255);
  for (int row = 0; row < clip->height; ++row) {
    const uint8_t* mask =
        from->HasMask() ? from->MaskRow(clip->source_y + row) + clip->source_x : opaque.data();
    // The kernel merges each clipped source mask row into the destination's row with the given
    // strength.
    kernels_->unite_alpha(to->MaskRow(clip->dest_y + row) + clip->dest_x, mask, clip->width,
                          strength);
  }
}

void SurfaceEngine::ChangeHLS(std::string_view name, int hue, int lightness, int saturation) {
  Surface* surface = Drawable(name);
  if (surface == nullptr) return;
  const int bytes = layout_.BytesPerPixel();
  for (int y = 0; y < surface->height; ++y) {
    uint8_t* row = surface->Row(y);
    for (int x = 0; x < surface->width; ++x) {
      uint32_t pixel = 0;
      // Each pixel is read as BytesPerPixel bytes into a zeroed 32-bit word, split into red, green
      // and blue bytes, shifted by ShiftHls, and repacked.
      std::memcpy(&pixel, row + x * bytes, static_cast<size_t>(bytes));
      const Rgb rgb{static_cast<int>(layout_.red.ToByte(pixel)),
                    static_cast<int>(layout_.green.ToByte(pixel)),
                    static_cast<int>(layout_.blue.ToByte(pixel))};
      const Rgb shifted = ShiftHls(rgb, hue, lightness, saturation);
      // Bits outside the three colour masks are carried over unchanged.
      const uint32_t unused = pixel & ~(layout_.red.mask | layout_.green.mask | layout_.blue.mask);
      pixel = unused |
              layout_.Pack(static_cast<uint32_t>(shifted.red), static_cast<uint32_t>(shifted.green),
                           static_cast<uint32_t>(shifted.blue));
      std::memcpy(row + x * bytes, &pixel, static_cast<size_t>(bytes));
    }
  }
}

}  // namespace sw::media
