// The screen of the game: the display device, brought up at the chosen colour depth or else at
// 16 bits; the surface engine that composes the frame and the redraw grid of what changed in
// it; and the way of each frame to the window, cut to what can be seen. A game without a
// display ends.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/clip_list.h"
#include "engine/media/redraw_grid.h"
#include "engine/media/surf_engine.h"
#include "platform/app_host.h"
#include "platform/display_output.h"
#include "shell/game_archive.h"
#include "shell/game_state.h"
#include "shell/options.h"
#include "shell/run_log.h"

namespace sw::shell {

class DisplaySession {
 public:
  DisplaySession(platform::AppHost& host, platform::DisplayOutput& display, const RunLog& log,
                 const GameOptions& options, GameStateRecord& state, GameArchive& archive);

  bool FullScreen() const { return options_.full_screen_mode == 1; }
  // The window in the options' mode: full screen, or its place on the desktop.
  void ApplyWindowStyle();
  // Brings the display up; when neither depth works the game ends and the answer is false.
  bool Open();
  // The surface engine in the display's pixel format, with its work surfaces.
  void CreateSurfaceEngine();
  // A change of full screen or colour depth: the display is set up again in the options' mode
  // and every picture is rebuilt, those of priority_list (separated by blanks) first. False
  // when the game has to end.
  bool Restart(std::string_view priority_list);
  // The dirty rectangles of the state record from "MemorySurface" to the screen. A failure
  // stops the game at the next pass and raises GameException.
  void Present();
  // The window needs painting: the whole frame goes out and is redrawn twice more.
  void Paint();
  // The game is back: the screen may have been taken while it was away.
  void Restore();
  void Close();

  bool Initialized() const { return display_.Initialized(); }
  // The display came up once: from then on the application's activation is handled.
  bool HasBeenOpened() const { return has_been_opened_; }
  // The game ended for want of a display.
  bool Lost() const { return lost_; }
  media::RedrawGrid& Grid() { return grid_; }
  media::SurfaceEngine* Surfaces() { return surf_engine_.get(); }
  const media::SurfaceEngine* Surfaces() const { return surf_engine_.get(); }
  // For the parts that must always reach the surface engine in use now.
  const std::unique_ptr<media::SurfaceEngine>& CurrentSurfaces() const { return surf_engine_; }
  platform::FrameView Frame() const { return surf_engine_->View(media::kMemorySurface); }

 private:
  // Tries the chosen depth, then 16 bits; false when neither works.
  bool InitDisplay();
  void EndForLackOfDisplay();
  void PresentRects(std::span<const core::Rect> rects);
  void LogDisplayFailure(platform::DisplayResult code, const std::string& detail);
  [[noreturn]] void FailPresent();

  platform::AppHost& host_;
  platform::DisplayOutput& display_;
  const RunLog& log_;
  const GameOptions& options_;
  GameStateRecord& state_;
  GameArchive& archive_;
  media::RedrawGrid grid_;
  std::unique_ptr<media::SurfaceEngine> surf_engine_;
  media::ClipList clip_list_;
  std::vector<core::Rect> clipped_rects_;
  bool has_been_opened_ = false;
  bool lost_ = false;
};

}  // namespace sw::shell
