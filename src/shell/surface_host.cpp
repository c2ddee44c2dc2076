#include "shell/surface_host.h"

#include "shell/game_state.h"

namespace sw::shell {

void SurfaceHost::Draw(std::string_view picture, std::string_view, ui::BlendingMode, int x, int y,
                       uint8_t alpha) {
  if (surfaces_) surfaces_->DrawWithAlphaChannel(picture, media::kMemorySurface, x, y, alpha);
}

void SurfaceHost::DrawBumpMap(std::string_view picture, std::string_view bump_map, int x, int y) {
  if (surfaces_) surfaces_->DrawBumpMap(picture, bump_map, x, y);
}

ui::Size SurfaceHost::PictureSize(std::string_view picture) const {
  if (!surfaces_) return {};
  const core::Rect rect = surfaces_->GetSurfaceRect(picture);
  return {rect.Width(), rect.Height()};
}

ui::Size SurfaceHost::ScreenSize() const {
  return {kScreenWidth, kScreenHeight};
}

}  // namespace sw::shell
