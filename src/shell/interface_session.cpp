#include "shell/interface_session.h"

#include <string>

#include "shell/start_up.h"

namespace sw::shell {
namespace {

const std::string kInterfaceFile = std::string(kBaseName) + ".li";

}  // namespace

InterfaceSession::InterfaceSession(DisplaySession& display, SoundFrontEnd& sound,
                                   const HandlerTable& handlers, RunLog& log, TraceSink& trace)
    : display_(display),
      sound_(sound),
      handlers_(handlers),
      log_(log),
      trace_(trace),
      engine_(*this, *this) {}

void InterfaceSession::Load(GameArchive& archive) {
  if (archive.Folder().IndexOfFile(kInterfaceFile) >= 0) {
    engine_.LoadInterface(archive.GetFile(kInterfaceFile).Text());
  }
  log_.Write(engine_.GetInfo());
  log_.Write("Kep Interface Loaded Ok...");
}

bool InterfaceSession::LevelUncovered() const {
  const ui::Form* top = engine_.TopForm();
  return top == nullptr || top->Name() == kGameWindow;
}

bool InterfaceSession::TakesInput() const {
  return display_.Surfaces() != nullptr;
}

std::optional<core::Rect> InterfaceSession::ShownBounds(std::string_view object) const {
  return engine_.ShownBounds(object);
}

void InterfaceSession::PrepareFrame(media::RedrawGrid& grid) {
  rects_.clear();
  engine_.GetDirtyRects(rects_);
  for (const core::Rect& rect : rects_) grid.FillRedrawRect(rect);
  rects_.clear();
  engine_.GetDrawnRects(rects_);
  media::SurfaceEngine& surfaces = *display_.Surfaces();
  for (const core::Rect& rect : rects_) {
    surfaces.DrawSurface(media::kBackground, media::kMemorySurface, rect, rect.left, rect.top);
  }
}

void InterfaceSession::Draw(std::string_view picture, std::string_view, ui::BlendingMode, int x,
                            int y, uint8_t alpha) {
  display_.Surfaces()->DrawWithAlphaChannel(picture, media::kMemorySurface, x, y, alpha);
}

void InterfaceSession::DrawBumpMap(std::string_view picture, std::string_view bump_map, int x,
                                   int y) {
  display_.Surfaces()->DrawBumpMap(picture, bump_map, x, y);
}

ui::Size InterfaceSession::PictureSize(std::string_view picture) const {
  const media::SurfaceEngine* surfaces = display_.Surfaces();
  if (surfaces == nullptr) return {};
  const core::Rect rect = surfaces->GetSurfaceRect(picture);
  return {rect.Width(), rect.Height()};
}

ui::Size InterfaceSession::ScreenSize() const {
  return {kScreenWidth, kScreenHeight};
}

void InterfaceSession::PlaySound(std::string_view sound) {
  sound_.PlayInterfaceSound(sound);
}

bool InterfaceSession::CallMethod(std::string_view method, std::string_view) {
  return handlers_.Call(method);
}

void InterfaceSession::WindowShown(std::string_view form) {
  trace_.Write(trace::kShow, {form});
}

void InterfaceSession::WindowHidden(std::string_view form) {
  trace_.Write(trace::kHide, {form});
}

}  // namespace sw::shell
