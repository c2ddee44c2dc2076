/*
 * Wraps the interface engine for the game. A surface host draws through the display's current
 * surfaces and plays interface sounds through the sound front end, a font engine sits on that
 * host, and the engine reports back through this class as its owner. Names the engine calls go to
 * the handler table, and shown and hidden windows go to the trace. Each frame, PrepareFrame runs
 * before Draw, so changed places reach the redraw grid and see-through pictures get a clean
 * background.
 */
#include "shell/interface_session.h"

#include <string>

#include "shell/window_files.h"

namespace sw::shell {
InterfaceSession::InterfaceSession(platform::AppHost& app, DisplaySession& display,
                                   SoundFrontEnd& sound, const HandlerTable& handlers,
                                   const platform::TickSource& clock, RunLog& log, TraceSink& trace)
    : display_(display),
      handlers_(handlers),
      log_(log),
      trace_(trace),
      host_(
          display.CurrentSurfaces(),
          [&sound](std::string_view sample) { sound.PlayInterfaceSound(sample); }, clock),
      fonts_(host_),
      engine_(host_, *this) {
  // The engine is built before it is given the fonts; fonts_ is declared, and so built, before
  // engine_.
  engine_.SetFonts(&fonts_);
  // Edits copy to and paste from the desktop's clipboard.
  host_.SetClipboard({[&app] { return app.ClipboardText(); },
                      [&app](std::string_view text) { app.SetClipboardText(text); }});
}

void InterfaceSession::Load(GameArchive& archive) {
  // Fonts load before the interface file, and each line the font loader reports goes to the run
  // log.
  LoadFonts(archive.Folder(), fonts_, [this](const std::string& line) { log_.Write(line); });
  log_.Write("Kep Font Loaded Ok...");
  LoadInterfaceFile(archive.Folder(), engine_);
  log_.Write(engine_.GetInfo());
  log_.Write("Kep Interface Loaded Ok...");
}

std::vector<std::string> InterfaceSession::GetPictureList() const {
  return WindowPictures(fonts_, engine_);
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
  drawn_.clear();
  engine_.GetDrawnPictures(drawn_);
  media::SurfaceEngine& surfaces = *display_.Surfaces();
  for (const ui::DrawnPicture& drawn : drawn_) {
    // An opaque picture covers its place whole; only what shows through needs a clean place.
    const media::Surface* surface = surfaces.FindSurface(drawn.picture);
    // A picture with no surface is skipped, and so is an unmasked one at alpha 255; one at alpha
    // 128, or one with a mask, first gets its rect copied from the background onto the memory
    // surface.
    if (surface == nullptr || (!surface->HasMask() && drawn.alpha == 255)) continue;
    const core::Rect& rect = drawn.rect;
    surfaces.DrawSurface(media::kBackground, media::kMemorySurface, rect, rect.left, rect.top);
  }
}

// The sender is ignored; an unknown method gives false.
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
