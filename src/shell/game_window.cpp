#include "shell/game_window.h"

#include "platform/input_codes.h"
#include "shell/level_screens_controller.h"
#include "shell/number_format.h"

namespace sw::shell {

GameWindow::GameWindow(platform::AppHost& host, platform::DisplayOutput& display,
                       const platform::TickSource& clock, platform::FileLocations locations,
                       CommandLine command_line)
    : host_(host),
      clock_(clock),
      locations_(std::move(locations)),
      command_line_(std::move(command_line)),
      log_(locations_.state_dir, kBaseName, clock_),
      archive_(log_),
      display_(host_, display, log_, options_, state_, archive_),
      sound_(state_, options_),
      flow_(state_, display_.Grid()),
      play_({log_, state_, options_, clock_, archive_, display_.CurrentSurfaces(), display_.Grid(),
             random_, sound_, flow_, handlers_},
            command_line_.bot),
      input_(state_, clock_, play_, display_.Grid()),
      statistics_(command_line_),
      start_up_({host_, clock_, locations_, command_line_, log_, options_, state_, random_,
                 archive_, display_, play_, flow_}) {
  controllers_.push_back(std::make_unique<LevelScreensController>(play_));
  for (const auto& controller : controllers_) controller->Register(handlers_);
}

GameWindow::~GameWindow() = default;

void GameWindow::AppIdle(bool& done) {
  if (state_.stop_requested) {
    host_.CloseWindow();
    return;
  }
  done = false;
  state_.game_clock = clock_.Now();
  if (!display_.Initialized()) return;

  input_.LetBotPlay();
  TickTimer(state_.game_clock);
  if (display_.Surfaces() == nullptr) return;
  ComposeAndPresent();

  state_.prev_mouse_x = state_.mouse_x;
  state_.prev_mouse_y = state_.mouse_y;
  if (state_.demo_playing) {
    state_.prev_demo_mouse_x = state_.demo_mouse_x;
    state_.prev_demo_mouse_y = state_.demo_mouse_y;
  }
  state_.dirty_rects.clear();
  statistics_.CountFrames(state_, clock_.Now());
  state_.prev_clock = state_.game_clock;
}

void GameWindow::TickTimer(uint32_t now) {
  play_.TickEffects(now);
  sound_.TickMusicTimer(now);
  // The interface engine's tick joins here, ahead of the gameplay.
  play_.TickGameplay(now);
}

void GameWindow::ComposeAndPresent() {
  statistics_.BeginCompose();
  flow_.ComposeFrame(play_, *display_.Surfaces());
  display_.Grid().MakeRedrawRects(state_.dirty_rects);
  statistics_.EndCompose(state_.dirty_rects);
  statistics_.DumpFrameIfAsked(host_.PassNumber(), display_.Frame());

  statistics_.BeginPresent();
  display_.Present();
  statistics_.EndPresent();
}

void GameWindow::AppMessage(const platform::AppMessage& message, bool&) {
  if (!display_.HasBeenOpened()) return;
  if (message.kind == platform::AppMessageKind::kActivationChanged) {
    if (!message.active) {
      host_.RemoveIdleHandler();
    } else {
      host_.PostPrivateMessage(platform::kResumeLoopMessage);
    }
    return;
  }
  if (message.message == platform::kResumeLoopMessage && host_.ApplicationActive()) {
    display_.Restore();
    host_.InstallIdleHandler();
  }
}

void GameWindow::AppDeactivate() {
  if (!display_.HasBeenOpened()) return;
  host_.RemoveIdleHandler();
  // In play the game menu opens over the level, which pauses it; until the menu exists the
  // level is paused directly.
  play_.PauseGame();
  host_.ShowSystemCursor(true);
}

void GameWindow::AppActivate() {
  if (!display_.HasBeenOpened()) return;
  host_.PostPrivateMessage(platform::kResumeLoopMessage);
  host_.ShowSystemCursor(false);
  display_.Grid().MarkWholeScreen(media::RedrawGrid::kChanged);
}

void GameWindow::AppException(const std::exception& error) {
  host_.RemoveIdleHandler();
  host_.ShowErrorDialog(error.what());
  // The loop goes on; a failure that set the stop flag closes the window on the next pass.
  host_.InstallIdleHandler();
}

void GameWindow::FormMove(int left, int top) {
  if (display_.FullScreen()) return;
  state_.window_left = left;
  state_.window_top = top;
}

void GameWindow::FormMouseMove(uint32_t, int x, int y) {
  input_.MouseMove(x, y);
}

void GameWindow::FormMouseDown(int button, uint32_t, int x, int y) {
  input_.MouseDown(button, x, y);
}

// The interface engine takes releases, wheel and keys when it lands.
void GameWindow::FormMouseUp(int, uint32_t, int, int) {}
void GameWindow::FormMouseWheel(uint32_t, int, int, int, bool&) {}
void GameWindow::FormKeyDown(int, uint32_t) {}
void GameWindow::FormKeyPress(char16_t) {}
void GameWindow::FormKeyUp(int, uint32_t) {}

void GameWindow::FormDestroy() {
  log_.Write("Average FPS: " + FormatGeneral3(statistics_.AverageFps()));
  SaveOptions(options_, locations_.config_dir / kOptionsFileName);
  host_.RemoveIdleHandler();
  play_.EndRun();
  display_.Close();
  archive_.Close();
  statistics_.PrintProfile();
}

}  // namespace sw::shell
