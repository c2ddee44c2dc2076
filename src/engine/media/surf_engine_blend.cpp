// Drawing pictures through their alpha masks: at whole pixels, between pixels, and as lists
// of glyphs.
#include <algorithm>
#include <cmath>

#include "engine/media/picture_clip.h"
#include "engine/media/surf_engine.h"

namespace sw::media {

namespace {

// Used when no source rectangle is given: the whole surface, from 0, 0 to its width and height.
core::Rect WholePicture(const Surface& surface) {
  return {0, 0, surface.width, surface.height};
}

}  // namespace

// Alpha and tint weight are clamped to 0..255, so 300 becomes 255 and -4 becomes 0. The colour is
// packed into the surface layout only when the clamped tint weight is not 0; otherwise the tint
// keeps its default.
BlendParams SurfaceEngine::MakeParams(int alpha, uint32_t colour, int tint_weight) const {
  BlendParams params;
  params.alpha = std::clamp(alpha, 0, 255);
  params.tint_weight = std::clamp(tint_weight, 0, 255);
  if (params.tint_weight != 0) params.tint = layout_.PackColour(colour);
  return params;
}

void SurfaceEngine::BlendPicture(const Surface& source, Surface& dest, int x, int y,
                                 core::Rect rect, const BlendParams& params, int clip_width,
                                 int clip_height) {
  // A picture without mask is opaque: a plain copy, whatever the alpha and tint.
  if (!source.HasMask()) {
    CopyRect(source, dest, rect, x, y);
    return;
  }
  // The rectangle placed at x, y is cut to the source's size and to clip_width by clip_height. If
  // nothing is left to draw, nothing changes.
  const auto clip = ClipPicture(rect, x, y, source.width, source.height, clip_width, clip_height);
  if (!clip) return;
  const int bytes = layout_.BytesPerPixel();
  // Each start pointer sits at the clipped corner. Colour rows step by the layout's bytes per
  // pixel and mask rows by one byte per pixel, and each keeps its own pitch.
  const BlendBlock block{dest.Row(clip->dest_y) + clip->dest_x * bytes,
                         dest.pitch,
                         source.Row(clip->source_y) + clip->source_x * bytes,
                         source.pitch,
                         source.MaskRow(clip->source_y) + clip->source_x,
                         source.alpha_pitch,
                         clip->width,
                         clip->height};
  // Only a 32-bit layout takes the 32-bit kernel. Every other bit count goes to the 16-bit one,
  // which is also given the layout.
  if (layout_.bit_count == 32) {
    kernels_->blend32(block, params);
  } else {
    kernels_->blend16(block, params, layout_);
  }
}

void SurfaceEngine::DrawWithAlphaChannel(std::string_view source, std::string_view dest, int x,
                                         int y, int alpha, std::optional<core::Rect> source_rect,
                                         uint32_t colour, int tint_weight) {
  // Alpha 0 or below draws nothing, and the names are not even looked up. A missing source or
  // destination also leaves everything as it is.
  if (alpha <= 0) return;
  const Surface* from = Drawable(source);
  Surface* to = Drawable(dest);
  if (from == nullptr || to == nullptr) return;
  BlendPicture(*from, *to, x, y, source_rect.value_or(WholePicture(*from)),
               MakeParams(alpha, colour, tint_weight), to->width, to->height);
}

// The picture lies between pixels: each destination pixel takes four neighbouring samples,
// weighted by how far the position lies past the whole pixel.
void SurfaceEngine::DrawWithAlphaChannelInReal(std::string_view source, std::string_view dest,
                                               double x, double y, int alpha,
                                               std::optional<core::Rect> source_rect,
                                               uint32_t colour, int tint_weight) {
  // A non-finite position is dropped before anything else. The clamp to plus or minus 1e9 just
  // below keeps the whole parts inside int range for the casts.
  if (alpha <= 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  const Surface* from = Drawable(source);
  Surface* to = Drawable(dest);
  if (from == nullptr || to == nullptr) return;
  // Whole pixels below the position, so that a picture crossing the left or top edge moves on
  // as smoothly as anywhere else.
  const double whole_x = std::floor(std::clamp(x, -1e9, 1e9));
  const double whole_y = std::floor(std::clamp(y, -1e9, 1e9));
  const core::Rect rect = source_rect.value_or(WholePicture(*from));
  if (!from->HasMask()) {
    CopyRect(*from, *to, rect, static_cast<int>(whole_x), static_cast<int>(whole_y));
    return;
  }
  // fx and fy are one minus the fractional parts. For x = 10.25 and y = 5, fx is 0.75 and fy is 1,
  // giving truncated weights 0, 0, 63 and 191, so the four can sum to a little under 255. A whole
  // position gives 0, 0, 0, 255.
  const double fx = 1 - (x - whole_x);
  const double fy = 1 - (y - whole_y);
  const SubPixelWeights weights{
      static_cast<int>((1 - fx) * 255 * (1 - fy)), static_cast<int>(255 * fx * (1 - fy)),
      static_cast<int>((1 - fx) * 255 * fy), static_cast<int>(255 * fx * fy)};
  const auto clip = ClipPicture(rect, static_cast<int>(whole_x), static_cast<int>(whole_y),
                                from->width, from->height, to->width, to->height);
  // The last sample column and row only serve as the neighbours of the ones before.
  if (!clip || clip->width < 2 || clip->height < 2) return;
  const BlendParams params = MakeParams(alpha, colour, tint_weight);
  const int bytes = layout_.BytesPerPixel();
  // Each output row reads source rows sy and sy + 1 with their masks and writes width - 1 pixels.
  // The drawn area is therefore one column and one row smaller than the clip.
  for (int row = 0; row < clip->height - 1; ++row) {
    uint8_t* out = to->Row(clip->dest_y + row) + clip->dest_x * bytes;
    const int sy = clip->source_y + row;
    const uint8_t* src0 = from->Row(sy) + clip->source_x * bytes;
    const uint8_t* src1 = from->Row(sy + 1) + clip->source_x * bytes;
    const uint8_t* mask0 = from->MaskRow(sy) + clip->source_x;
    const uint8_t* mask1 = from->MaskRow(sy + 1) + clip->source_x;
    if (layout_.bit_count == 32) {
      kernels_->blend_sub_pixel32(out, src0, src1, mask0, mask1, clip->width - 1, weights, params);
    } else {
      kernels_->blend_sub_pixel16(out, src0, src1, mask0, mask1, clip->width - 1, weights, params,
                                  layout_);
    }
  }
}

void SurfaceEngine::DrawList(std::string_view source, std::string_view dest,
                             std::span<const DrawItem> items) {
  const Surface* from = Drawable(source);
  Surface* to = Drawable(dest);
  if (from == nullptr || to == nullptr) return;
  // Items are clipped to the destination or the screen size, whichever is smaller in each
  // direction.
  const int clip_width = std::min(to->width, screen_width_);
  const int clip_height = std::min(to->height, screen_height_);
  for (const DrawItem& item : items) {
    // An item with alpha 0 is skipped. Every other item is blended from its own rectangle with a
    // tint weight of 1, so its colour is packed.
    if (item.alpha == 0) continue;
    BlendPicture(*from, *to, item.x, item.y, item.rect, MakeParams(item.alpha, item.colour, 1),
                 clip_width, clip_height);
  }
}

}  // namespace sw::media
