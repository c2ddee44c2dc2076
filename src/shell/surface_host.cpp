/*
 * Forwards the windows' drawing to the surface engine while one exists, otherwise does nothing.
 * Also serves the clipboard from callables when wired, or from its own string.
 */
#include "shell/surface_host.h"

#include "shell/game_state.h"

namespace sw::shell {

// The bump-map name and blending mode are not passed on: every picture is drawn with its alpha
// onto the memory surface.
void SurfaceHost::Draw(std::string_view picture, std::string_view, ui::BlendingMode, int x, int y,
                       uint8_t alpha, std::optional<core::Rect> source) {
  if (surfaces_) {
    surfaces_->DrawWithAlphaChannel(picture, media::kMemorySurface, x, y, alpha, source);
  }
}

void SurfaceHost::FillRect(const core::Rect& rect, uint32_t colour, uint8_t alpha) {
  if (surfaces_) surfaces_->FillRectAlpha(media::kMemorySurface, rect, colour, alpha);
}

void SurfaceHost::DrawColoredAlpha(std::string_view picture, int x, int y, uint32_t colour,
                                   uint8_t alpha) {
  if (surfaces_) {
    surfaces_->DrawWithAlphaChannel(picture, media::kMemorySurface, x, y, alpha, std::nullopt,
                                    colour, 1);
  }
}

void SurfaceHost::DrawGlyphs(std::string_view picture, std::span<const ui::Glyph> glyphs) {
  if (!surfaces_) return;
  // resize keeps the vector's capacity, so once the longest text has been drawn, later texts reuse
  // the same memory.
  items_.resize(glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const ui::Glyph& glyph = glyphs[i];
    items_[i] = {glyph.source, glyph.x, glyph.y, glyph.colour, glyph.alpha};
  }
  surfaces_->DrawList(picture, media::kMemorySurface, items_);
}

void SurfaceHost::DrawBumpMap(std::string_view picture, std::string_view bump_map, int x, int y) {
  if (surfaces_) surfaces_->DrawBumpMap(picture, bump_map, x, y);
}

ui::Size SurfaceHost::PictureSize(std::string_view picture) const {
  // Without an engine every picture measures 0 by 0.
  if (!surfaces_) return {};
  const core::Rect rect = surfaces_->GetSurfaceRect(picture);
  return {rect.Width(), rect.Height()};
}

ui::Size SurfaceHost::ScreenSize() const {
  return {kScreenWidth, kScreenHeight};
}

std::string SurfaceHost::ClipboardText() const {
  // With no read callable, this returns what SetClipboardText last kept, or empty if nothing has
  // been set.
  return clipboard_.read ? clipboard_.read() : kept_text_;
}

void SurfaceHost::SetClipboardText(std::string_view text) {
  if (clipboard_.write) {
    clipboard_.write(text);
  } else {
    kept_text_ = text;
  }
}

}  // namespace sw::shell
