/*
 * Drives the display device through the session's life. Open brings the display up at the chosen
 * depth or at 16 bits, and CreateSurfaceEngine then follows in the display's pixel format. Present
 * and Paint send the memory surface out each frame. Restart tears both down and rebuilds them when
 * the mode changes, and marks the whole redraw grid changed, as Paint does. A display that cannot
 * be opened sets Lost and closes the window.
 */
#include "shell/display_session.h"

#include "engine/media/display_result.h"
#include "shell/game_exception.h"

namespace sw::shell {

DisplaySession::DisplaySession(platform::AppHost& host, platform::DisplayOutput& display,
                               const RunLog& log, const GameOptions& options,
                               GameStateRecord& state, GameArchive& archive)
    : host_(host),
      display_(display),
      log_(log),
      options_(options),
      state_(state),
      archive_(archive) {}

void DisplaySession::ApplyWindowStyle() {
  host_.ApplyWindowStyle(FullScreen(), options_.window_mode_x, options_.window_mode_y);
}

void DisplaySession::LogDisplayFailure(platform::DisplayResult code, const std::string& detail) {
  log_.Write(media::DisplayResultText(code));
  if (!detail.empty()) log_.Write("   " + detail);
}

bool DisplaySession::InitDisplay() {
  // The chosen depth comes first; when it is 16, the same depth is tried twice. Each failure is
  // logged before the next try.
  for (const int bits : {options_.bits_per_pixel, 16}) {
    std::string detail;
    const platform::DisplayResult result = display_.Initialize(FullScreen(), bits, &detail);
    if (result == platform::DD_OK) {
      // The clip list starts at the screen size each time a display comes up.
      clip_list_.Reset(kScreenWidth, kScreenHeight);
      return true;
    }
    LogDisplayFailure(result, detail);
  }
  return false;
}

void DisplaySession::EndForLackOfDisplay() {
  display_.Release();
  log_.Write("Error in init DirectX mode FullScreen=" + std::to_string(options_.full_screen_mode));
  lost_ = true;
  host_.CloseWindow();
}

bool DisplaySession::Open() {
  if (!InitDisplay()) {
    EndForLackOfDisplay();
    return false;
  }
  log_.Write("Init Direct Draw Ok...");
  has_been_opened_ = true;
  return true;
}

void DisplaySession::CreateSurfaceEngine() {
  surf_engine_ = std::make_unique<media::SurfaceEngine>(
      display_.Format(), kScreenWidth, kScreenHeight,
      [this](const std::string& text, const std::string& file) { log_.Write(text, file); });
  log_.Write("Surface mode: " + surf_engine_->PixelFormatName());
  surf_engine_->CreateWorkSurfaces();
}

bool DisplaySession::Restart(std::string_view priority_list) {
  // The display and the surfaces are both released before the window style changes. The surfaces
  // are rebuilt only after Open succeeds, in the new pixel format.
  display_.Release();
  if (surf_engine_ != nullptr) surf_engine_->ReleaseSurfaces();
  ApplyWindowStyle();
  if (!Open()) return false;
  if (surf_engine_ != nullptr) {
    surf_engine_->Reinitialize(display_.Format());
    log_.Write("Surface mode: " + surf_engine_->PixelFormatName());
    surf_engine_->ReinitSurfaces(archive_.Folder(), state_.app_dir, priority_list);
  }
  // After a rebuild every cell of the grid is marked changed, so the next frame redraws all of it.
  grid_.MarkWholeScreen(media::RedrawGrid::kChanged);
  return true;
}

void DisplaySession::PresentRects(std::span<const core::Rect> rects) {
  display_.Present(Frame(), rects);
}

void DisplaySession::Present() {
  try {
    if (FullScreen()) {
      PresentRects(state_.dirty_rects);
      return;
    }
    // In a window only what can be seen of the dirty rectangles is copied. A clip list that
    // cannot be read leaves the last one in force.
    try {
      clip_list_.CheckClipper(display_);
    } catch (const std::exception&) {
      log_.Write("Exception error in TSurfEngine.CheckClipper!");
    }
    // Cleared first, so if ClipRedrawRects throws, only what it added before throwing is
    // presented.
    clipped_rects_.clear();
    try {
      clip_list_.ClipRedrawRects(state_.dirty_rects, clipped_rects_);
    } catch (const std::exception&) {
      log_.Write("Exception error in TSurfEngine.ClipRedrawRects!");
    }
    PresentRects(clipped_rects_);
  } catch (const platform::DisplayError& error) {
    LogDisplayFailure(error.Code(), error.what());
    FailPresent();
  } catch (const std::exception& error) {
    log_.Write(error.what());
    FailPresent();
  }
}

void DisplaySession::FailPresent() {
  // The stop flag is set before throwing, so the loop stops at its next pass whoever catches the
  // exception.
  state_.stop_requested = true;
  throw GameException(log_, FullScreen()
                                ? "Exception error in KepGameEngine.AppIdle! Fullscreen mode on."
                                : "Exception error in KepGameEngine.AppIdle! Fullscreen mode off.");
}

void DisplaySession::Paint() {
  // Nothing can be shown until both the surfaces and the display exist.
  if (surf_engine_ == nullptr || !display_.Initialized()) return;
  const core::Rect whole{0, 0, kScreenWidth, kScreenHeight};
  PresentRects(std::span(&whole, 1));
  grid_.MarkWholeScreen(media::RedrawGrid::kChanged);
}

void DisplaySession::Restore() {
  std::string detail;
  const platform::DisplayResult restored = display_.Restore(&detail);
  if (restored != platform::DD_OK) LogDisplayFailure(restored, detail);
}

void DisplaySession::Close() {
  // The surface engine is dropped before the display is released.
  surf_engine_.reset();
  display_.Release();
}

}  // namespace sw::shell
