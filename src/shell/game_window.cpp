/*
 * Owns every part of the game and drives it: the parts are built in declaration order, each taking
 * references to those before it, and then each controller fills the handler table. Each idle call
 * is one loop pass that reads the clock once, lets the bot act, ticks the parts with that one
 * tick, composes and presents the frame, and then rolls the mouse place, dirty rects and clock
 * into their previous values. The window system's other calls go to the input router, the display
 * or the host. Shutdown writes the log and options before the parts close.
 */
#include "shell/game_window.h"

#include <cstdio>

#include "platform/input_codes.h"
#include "shell/level_screens_controller.h"
#include "shell/number_format.h"

namespace sw::shell {

// Members are built in the order the class declares them, which this list follows; every reference
// handed on (the log, state, grid, engine) must belong to a member already built.
GameWindow::GameWindow(platform::AppHost& host, platform::DisplayOutput& display,
                       const platform::TickSource& clock, platform::FileLocations locations,
                       CommandLine command_line, TraceSink& trace)
    : host_(host),
      clock_(clock),
      records_(std::move(locations), std::move(command_line), clock_),
      archive_(records_.log),
      display_(host_, display, records_.log, records_.options, records_.state, archive_),
      sound_(records_.state, records_.options, trace),
      handlers_(trace),
      interface_(host_, display_, sound_, handlers_, clock_, records_.log, trace),
      flow_(records_.state, display_.Grid(), interface_.Engine(), trace),
      play_({records_.log, records_.state, records_.options, clock_, archive_,
             display_.CurrentSurfaces(), display_.Grid(), records_.random, sound_,
             interface_.Engine(), flow_, handlers_, trace},
            records_.command_line.bot),
      input_(records_.state, clock_, play_, interface_, display_.Grid()),
      statistics_(records_.command_line),
      start_up_({host_, clock_, records_.locations, records_.command_line, records_.log,
                 records_.options, records_.state, records_.random, archive_, display_, interface_,
                 play_, flow_}) {
  controllers_.push_back(std::make_unique<LevelScreensController>(play_));
  // A second registration of one name, in any letter case, throws std::logic_error out of the
  // constructor.
  for (const auto& controller : controllers_) controller->Register(handlers_);
}

GameWindow::~GameWindow() = default;

void GameWindow::AppIdle(bool& done) {
  GameStateRecord& state = records_.state;
  // On the stop pass done is left as the host passed it; every other pass clears it.
  if (state.stop_requested) {
    host_.CloseWindow();
    return;
  }
  done = false;
  // Read once per pass, so every tick below works on the same time.
  state.game_clock = clock_.Now();
  // Before the display is ready nothing runs, and prev_clock does not move.
  if (!display_.Initialized()) return;

  // The bot's input is fed before the tick, so it acts in this pass's gameplay.
  input_.LetBotPlay();
  TickTimer(state.game_clock);
  // Without surfaces the pass ticks but draws nothing, and it skips the bookkeeping below:
  // dirty_rects and the previous mouse and clock values stay as they were.
  if (display_.Surfaces() == nullptr) return;
  ComposeAndPresent();

  // Taken after the frame is drawn, so the next pass compares the new mouse place with the one
  // this frame showed.
  state.prev_mouse_x = state.mouse_x;
  state.prev_mouse_y = state.mouse_y;
  if (state.demo_playing) {
    state.prev_demo_mouse_x = state.demo_mouse_x;
    state.prev_demo_mouse_y = state.demo_mouse_y;
  }
  // Cleared only after the present, so the next frame gathers its own rects.
  state.dirty_rects.clear();
  // Uses a fresh clock reading, taken after the present, not game_clock.
  statistics_.CountFrames(state, clock_.Now());
  state.prev_clock = state.game_clock;
}

void GameWindow::TickTimer(uint32_t now) {
  // Order: effects, music, interface engine, then gameplay, which is told whether a window covers
  // the level.
  play_.TickEffects(now);
  sound_.TickMusicTimer(now);
  interface_.Engine().Tick();
  play_.TickGameplay(now, interface_.LevelUncovered());
}

void GameWindow::ComposeAndPresent() {
  // Compose and present are timed separately; the dirty rects are built from the redraw grid
  // between the two.
  statistics_.BeginCompose();
  flow_.ComposeFrame(play_, interface_, *display_.Surfaces());
  display_.Grid().MakeRedrawRects(records_.state.dirty_rects);
  statistics_.EndCompose(records_.state.dirty_rects);
  // The host's pass number ties a dumped frame to one loop pass.
  statistics_.DumpFrameIfAsked(host_.PassNumber(), display_.Frame());

  statistics_.BeginPresent();
  display_.Present();
  statistics_.EndPresent();
}

void GameWindow::AppMessage(const platform::AppMessage& message, bool&) {
  // Messages that arrive before the display has opened are ignored.
  if (!display_.HasBeenOpened()) return;
  if (message.kind == platform::AppMessageKind::kActivationChanged) {
    // Losing activation stops the loop at once; gaining it only posts the resume message, so the
    // loop restarts from the message queue.
    if (!message.active) {
      host_.RemoveIdleHandler();
    } else {
      host_.PostPrivateMessage(platform::kResumeLoopMessage);
    }
    return;
  }
  // Activity is checked again when the message arrives, so a resume posted before a new
  // deactivation does not restart the loop.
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
  // Everything is marked changed, so the first frame after activation redraws the whole screen.
  display_.Grid().MarkWholeScreen(media::RedrawGrid::kChanged);
}

void GameWindow::AppException(const std::exception& error) {
  // The loop is stopped while the dialog is up, so no pass runs behind it.
  host_.RemoveIdleHandler();
  host_.ShowErrorDialog(error.what());
  // The loop goes on; a failure that set the stop flag closes the window on the next pass.
  host_.InstallIdleHandler();
}

void GameWindow::FormMove(int left, int top) {
  // Moves in full screen are not recorded, so the fields keep the last windowed place.
  if (display_.FullScreen()) return;
  records_.state.window_left = left;
  records_.state.window_top = top;
}

void GameWindow::FormMouseMove(uint32_t shift, int x, int y) {
  input_.MouseMove(shift, x, y);
}

void GameWindow::FormMouseDown(int button, uint32_t shift, int x, int y) {
  input_.MouseDown(button, shift, x, y);
}

void GameWindow::FormMouseUp(int button, uint32_t shift, int x, int y) {
  input_.MouseUp(button, shift, x, y);
}

void GameWindow::FormMouseWheel(uint32_t shift, int wheel_delta, int x, int y, bool& handled) {
  input_.MouseWheel(shift, wheel_delta, x, y, handled);
}

void GameWindow::FormKeyDown(int key, uint32_t shift) {
  input_.KeyDown(key, shift);
}
void GameWindow::FormKeyPress(char16_t character) {
  input_.KeyPress(character);
}
// A released key has no effect of its own.
void GameWindow::FormKeyUp(int, uint32_t) {}

// Only std::exception is caught; any other throw leaves the function.
void GameWindow::WriteAtExit(const std::function<void()>& write) {
  try {
    write();
  } catch (const std::exception& error) {
    // Nothing is left to show a dialog in; the terminal still hears of it.
    std::fprintf(stderr, "%s: %s\n", kBaseName, error.what());
  }
}

void GameWindow::FormDestroy() {
  // Each file fails on its own: a log that cannot be written must not cost the options.
  WriteAtExit(
      [&] { records_.log.Write("Average FPS: " + FormatGeneral3(statistics_.AverageFps())); });
  WriteAtExit(
      [&] { SaveOptions(records_.options, records_.locations.config_dir / kOptionsFileName); });
  // The idle handler is removed before the parts it drives are closed.
  host_.RemoveIdleHandler();
  play_.EndRun();
  display_.Close();
  archive_.Close();
  statistics_.PrintProfile();
}

}  // namespace sw::shell
