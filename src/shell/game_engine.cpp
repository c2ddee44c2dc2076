/*
 * Runs the game window from start to end. FormCreate starts the log, seeds the random generator,
 * loads the options with command-line overrides and opens the working archive. FormActivate then
 * runs RunGame once, which brings up the display, the surfaces, the field drawing and the gameplay
 * data. Each AppIdle pass ticks the effects and gameplay, composes a frame into the memory surface
 * and presents the dirty rectangles. FormDestroy saves the options and releases everything. State
 * shared across passes lives in state_ (clocks, mouse, dirty rectangles, game state), and
 * services_ passes the engines to the gameplay code together with callbacks into this class.
 */
#include "shell/game_engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>

#include "engine/media/display_result.h"
#include "engine/media/picture_list.h"
#include "engine/media/png_frame_writer.h"
#include "platform/input_codes.h"
#include "platform/system_info.h"
#include "shell/data_names.h"
#include "shell/game_data.h"
#include "shell/game_exception.h"
#include "shell/number_format.h"

namespace sw::shell {

namespace {

// Takes the value at index floor(fraction × (n − 1)) of a sorted copy, with no interpolation. For
// example, five values at 0.95 give floor(3.8) = 3, the fourth smallest. A fraction of 1.0 gives
// the largest value, and an empty list gives 0.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

// log_ and services_ are declared after the members they read, so those are built first. log_
// reads locations_, not the moved-from argument. The callbacks in services_ reach back into this
// object: they read game_clock, route effect messages, add score only once a level exists (points
// earlier are dropped) and pass level screens on.
GameEngine::GameEngine(platform::AppHost& host, platform::DisplayOutput& display,
                       const platform::TickSource& clock, platform::FileLocations locations,
                       CommandLine command_line)
    : host_(host),
      display_(display),
      clock_(clock),
      locations_(std::move(locations)),
      command_line_(std::move(command_line)),
      log_(locations_.state_dir, kBaseName, clock_),
      services_({log_, state_, options_, file_folder_, surf_engine_, grid_, random_, game_effects_,
                 effect_templates_, [this] { return static_cast<int32_t>(state_.game_clock); },
                 [this](const std::string& message) { OnEffectMessage(message); },
                 [this](int32_t points) {
                   if (play_) play_->AddScore(points);
                 },
                 [this](gameplay::LevelScreen screen) { OnLevelScreen(screen); }}) {}

GameEngine::~GameEngine() = default;

std::filesystem::path GameEngine::OptionsFile() const {
  return locations_.config_dir / "options.cfg";
}

// The order matters. The log run starts before anything is written. Options are loaded before the
// command line overrides them. The window style is applied last, from the final options.
void GameEngine::FormCreate() {
  state_.app_dir = locations_.data_dir;
  log_.StartRun();
  log_.Write(std::string(kBaseName) + " Pub. Version: " + kVersionText);
  log_.Write("System Information");
  log_.Write("   OS Version: " + platform::OsVersionText());
  log_.Write("   Processor: " + platform::ProcessorText());
  log_.Write("   Total Memory: " + std::to_string(platform::TotalMemoryBytes() >> 20) + " Mb");
  log_.Write("Form Create Method run.");

  // A seed from the command line makes a run repeatable.
  random_.SetSeed(command_line_.seed ? *command_line_.seed : clock_.Now());

  options_ = LoadOptions(OptionsFile());
  // --full-screen true gives mode 1, which is the only value FullScreen treats as full screen;
  // false gives 0.
  if (command_line_.full_screen) options_.full_screen_mode = *command_line_.full_screen ? 1 : 0;
  if (command_line_.max_fps) options_.max_fps = *command_line_.max_fps;
  state_.debug_mode = options_.debug_mode;

  // Without a sound device the game runs silently; the mixer joins here.
  state_.sound_enabled = false;
  log_.Write("Bass init Ok...");

  // This may first convert the shipped archive, which can take long. It throws when the shipped
  // archive is missing.
  file_folder_ =
      std::make_unique<data::FileFolder>(data::FileFolder::OpenFolder(ExtractGameData()));
  log_.Write("File Folders morfed Ok...");

  host_.ApplyWindowStyle(FullScreen(), options_.window_mode_x, options_.window_mode_y);
}

// progress may be null; then nothing is shown, but the conversion still runs.
std::filesystem::path GameEngine::ExtractGameData() {
  platform::ProgressWindow* progress = host_.GetProgressWindow();
  bool shown = false;
  // Shown with the first news of a conversion: a start that converts nothing shows nothing.
  const auto on_progress = [&](const std::string& text, int percent) {
    if (progress == nullptr) return;
    if (!shown) progress->Show();
    shown = true;
    progress->SetPosition(percent);
    progress->SetText(text);
    progress->SetCaption(std::string(kBaseName) + " (" + std::to_string(percent) + "%)");
    progress->ProcessMessages();
  };
  // Pictures convert on both cores of a small machine; the result is the same on one.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
  // The progress window is hidden on success and on failure alike; the catch rethrows the same
  // exception unchanged.
  try {
    auto working = shell::ExtractGameData(locations_.data_dir / "game.zxc", locations_.cache_dir,
                                          on_progress, threads);
    if (shown) progress->Hide();
    return working;
  } catch (...) {
    if (shown) progress->Hide();
    throw;
  }
}

// Activation can arrive many times, but run_game_done_ lets RunGame run only on the first. Any
// std::exception from it sets the stop flag and exit code 1 and turns into a GameException.
void GameEngine::FormActivate() {
  if (run_game_done_) return;
  run_game_done_ = true;
  try {
    RunGame();
  } catch (const std::exception&) {
    state_.stop_requested = true;
    exit_code_ = 1;
    throw GameException(log_, "Exception error in TKepGameEngine.RunGame");
  }
}

void GameEngine::LogDisplayFailure(platform::DisplayResult code, const std::string& detail) {
  log_.Write(media::DisplayResultText(code));
  if (!detail.empty()) log_.Write("   " + detail);
}

// Each failed depth is logged with its detail before the next is tried. On success the clip list
// is reset to the screen size, so windowed clipping starts from the whole screen.
bool GameEngine::InitDisplay() {
  for (const int bits : {options_.bits_per_pixel, 16}) {
    std::string detail;
    const platform::DisplayResult result = display_.Initialize(FullScreen(), bits, &detail);
    if (result == platform::DD_OK) {
      clip_list_.Reset(kScreenWidth, kScreenHeight);
      return true;
    }
    LogDisplayFailure(result, detail);
  }
  return false;
}

// The display is released before the surfaces and the window is restyled before setting up again.
// Surfaces are rebuilt only when the surface engine exists, which is from RunGame on. Marking the
// whole grid changed makes the next frame redraw everything onto the new display.
bool GameEngine::RestartDisplay(std::string_view priority_list) {
  display_.Release();
  if (surf_engine_ != nullptr) surf_engine_->ReleaseSurfaces();
  host_.ApplyWindowStyle(FullScreen(), options_.window_mode_x, options_.window_mode_y);
  if (!InitDisplay()) {
    EndForLackOfDisplay();
    return false;
  }
  log_.Write("Init Direct Draw Ok...");
  if (surf_engine_ != nullptr) {
    surf_engine_->Reinitialize(display_.Format());
    log_.Write("Surface mode: " + surf_engine_->PixelFormatName());
    surf_engine_->ReinitSurfaces(*file_folder_, state_.app_dir, priority_list);
  }
  grid_.MarkWholeScreen(media::RedrawGrid::kChanged);
  return true;
}

// Callers return right after this; the window closes with exit code 1.
void GameEngine::EndForLackOfDisplay() {
  display_.Release();
  log_.Write("Error in init DirectX mode FullScreen=" + std::to_string(options_.full_screen_mode));
  exit_code_ = 1;
  host_.CloseWindow();
}

void GameEngine::RunGame() {
  log_.Write("Prepare for Game run...");
  // game_clock is set before the effect templates load, because they take it as their start time.
  state_.game_clock = clock_.Now();
  effect_templates_.LoadGameEffects(services_, static_cast<int32_t>(state_.game_clock));

  if (!InitDisplay()) {
    EndForLackOfDisplay();
    return;
  }
  log_.Write("Init Direct Draw Ok...");
  app_handlers_installed_ = true;

  // The surface engine needs the display's pixel format, so it can only be made after InitDisplay
  // succeeds.
  surf_engine_ = std::make_unique<media::SurfaceEngine>(
      display_.Format(), kScreenWidth, kScreenHeight,
      [this](const std::string& text, const std::string& file) { log_.Write(text, file); });
  log_.Write("Surface mode: " + surf_engine_->PixelFormatName());
  surf_engine_->CreateWorkSurfaces();
  field_ =
      std::make_unique<gameplay::FieldDrawing>(*surf_engine_, grid_, services_, effect_templates_);

  surf_engine_->LoadLoosePictures(state_.app_dir);
  LoadSurfaceList();
  log_.Write("Pictures from Folder Load Ok...");
  log_.Write("resource List Reinit Surfaces Ok...");

  state_.game_state = gsTitle;
  // The clocks are reset after all loading, so the first pass's elapsed time does not include the
  // loading time.
  state_.game_clock = state_.prev_clock = clock_.Now();
  state_.last_fps_tick = state_.game_clock;
  log_.Write("Game Started...");
  log_.Write("Free Space on drive " +
             std::to_string(platform::DiskFreeSpace(locations_.save_dir) / 1048576) + " Mb.");
  // The first frame reaches the screen whole.
  state_.dirty_rects.push_back({0, 0, kScreenWidth, kScreenHeight});

  state_.demo_recording = false;
  state_.demo_playing = false;
  // DrawCursor uses the cursor's size for the rectangle it marks for redrawing.
  const core::Rect cursor = surf_engine_->GetSurfaceRect(kCursorPicture);
  cursor_width_ = cursor.Width();
  cursor_height_ = cursor.Height();
  LoadGameplayData();
  state_.paused = false;
  game_effects_.Clear();
  // Reopening drops every entry read during start-up from memory.
  file_folder_ =
      std::make_unique<data::FileFolder>(data::FileFolder::OpenFolder(file_folder_->FileName()));
  state_.game_mode = kActionGame;
  // --play-level goes straight into a level from the title state.
  if (command_line_.play_level) StartPlayLevel(*command_line_.play_level, command_line_.play_mode);
}

void GameEngine::LoadSurfaceList() {
  surf_engine_->LoadPictures(*file_folder_, media::ReadPictureList(*file_folder_));
}

// A negative index means the name is absent, and the check comes before ReadFile, so ReadFile
// never receives one.
const data::ByteBuffer& GameEngine::GetFileFromFolder(const std::string& name) {
  const int index = file_folder_->IndexOfFile(name);
  if (index < 0) throw GameException(log_, "Can not find " + name + "in file folder");
  return file_folder_->ReadFile(index);
}

// One pass of the loop. done = false asks the host to keep calling. A set stop flag closes the
// window before anything else. Nothing runs until the display is initialised. The bot's input goes
// in before the tick so it counts in this pass. Nothing is drawn before the surface engine exists.
// After presenting, the previous mouse positions and prev_clock advance; DrawCursor and the
// gameplay tick read them on the next pass.
void GameEngine::AppIdle(bool& done) {
  if (state_.stop_requested) {
    host_.CloseWindow();
    return;
  }
  done = false;
  state_.game_clock = clock_.Now();
  if (!display_.Initialized()) return;

  LetBotPlay();
  TickTimer(state_.game_clock);
  if (surf_engine_ == nullptr) return;

  const auto compose_start = std::chrono::steady_clock::now();
  DrawGameFrame();
  // The grid's changed cells become this frame's dirty rectangles, which Present copies and which
  // are cleared at the end of the pass.
  grid_.MakeRedrawRects(state_.dirty_rects);
  if (command_line_.profile) {
    const double compose = MicrosecondsSince(compose_start);
    compose_us_.push_back(compose);
    double pixels = 0;
    // Pixels are summed per rectangle. A frame whose sum reaches the screen area counts as a
    // whole-screen compose.
    for (const core::Rect& rect : state_.dirty_rects) pixels += rect.Width() * rect.Height();
    dirty_pixels_ += pixels;
    if (pixels >= kScreenWidth * kScreenHeight) full_compose_us_.push_back(compose);
  }
  // The dump sees the composed frame in the memory surface, before it is presented.
  DumpFrameIfAsked(host_.PassNumber());

  const auto present_start = std::chrono::steady_clock::now();
  Present();
  if (command_line_.profile) present_us_.push_back(MicrosecondsSince(present_start));

  state_.prev_mouse_x = state_.mouse_x;
  state_.prev_mouse_y = state_.mouse_y;
  if (state_.demo_playing) {
    state_.prev_demo_mouse_x = state_.demo_mouse_x;
    state_.prev_demo_mouse_y = state_.demo_mouse_y;
  }
  state_.dirty_rects.clear();
  // The frame counter reads the clock again after presenting, not the game_clock taken at the
  // start of the pass.
  CountFrames(clock_.Now());
  state_.prev_clock = state_.game_clock;
}

void GameEngine::PresentRects(std::span<const core::Rect> rects) {
  display_.Present(surf_engine_->View(media::kMemorySurface), rects);
}

// In full screen the dirty rectangles are presented as they are. In a window, a failure to read
// the clipper or to clip is only logged, and presenting goes on with clipped_rects_ as it then
// stands. Any other failure, including one from presenting itself, sets the stop flag and is
// rethrown as a GameException; a DisplayError logs its code's text first.
void GameEngine::Present() {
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
    clipped_rects_.clear();
    try {
      clip_list_.ClipRedrawRects(state_.dirty_rects, clipped_rects_);
    } catch (const std::exception&) {
      log_.Write("Exception error in TSurfEngine.ClipRedrawRects!");
    }
    PresentRects(clipped_rects_);
  } catch (const platform::DisplayError& error) {
    LogDisplayFailure(error.Code(), error.what());
    state_.stop_requested = true;
    throw GameException(
        log_, FullScreen() ? "Exception error in KepGameEngine.AppIdle! Fullscreen mode on."
                           : "Exception error in KepGameEngine.AppIdle! Fullscreen mode off.");
  } catch (const std::exception& error) {
    log_.Write(error.what());
    state_.stop_requested = true;
    throw GameException(
        log_, FullScreen() ? "Exception error in KepGameEngine.AppIdle! Fullscreen mode on."
                           : "Exception error in KepGameEngine.AppIdle! Fullscreen mode off.");
  }
}

// Once more than 1000 ms have passed since last_fps_tick, the frames counted in that span become
// fps_ and join a running mean; the span can exceed a second. For example, samples 60 then 30 give
// an average of (60 × 1 + 30) / 2 = 45.
void GameEngine::CountFrames(uint32_t now) {
  if (now - state_.last_fps_tick <= 1000) return;
  state_.last_fps_tick = now;
  fps_ = static_cast<uint16_t>(state_.frame_count);
  average_fps_ = (average_fps_ * fps_samples_ + fps_) / (fps_samples_ + 1);
  ++fps_samples_;
  state_.frame_count = 0;
}

// dump_dir is dereferenced, so it must be set whenever dump_frames lists a pass.
void GameEngine::DumpFrameIfAsked(uint64_t pass) {
  if (!command_line_.dump_frames.contains(pass)) return;
  media::WriteFramePng(surf_engine_->View(media::kMemorySurface),
                       *command_line_.dump_dir / ("frame-" + std::to_string(pass) + ".png"));
}

// Screen effects tick in every game state. Because ResumeGame runs on every gameplay pass, a pause
// set by AppDeactivate lasts only until the loop runs again after reactivation.
void GameEngine::TickTimer(uint32_t now) {
  TickEffectsTimer(now);
  // Music and the interface tick join here, in that order, ahead of the gameplay.
  if (state_.game_state == gsGamePlay) {
    // No window can lie over the level until the interface engine exists.
    ResumeGame();
    TickGamePlayTimer(now);
  } else if (state_.game_state == gsLose && play_) {
    // The lose timer gets the milliseconds since the previous pass as its elapsed time.
    play_->TickLoseTimer(static_cast<int32_t>(now), static_cast<int32_t>(now - state_.prev_clock));
  }
}

void GameEngine::TickEffectsTimer(uint32_t now) {
  game_effects_.TickEffectsTimer(static_cast<int32_t>(now));
  if (play_) play_->Level().effects.TickEffectsTimer(static_cast<int32_t>(now));
}

// The cursor is drawn 3 pixels up and left of the mouse. The redraw rectangle covers both the old
// and the new place, so the old image is erased. For example, a move from (100,50) to (110,60)
// with a 32×32 cursor marks (97,47)–(142,92).
void GameEngine::DrawCursor() {
  surf_engine_->DrawWithAlphaChannel(kCursorPicture, media::kMemorySurface, state_.mouse_x - 3,
                                     state_.mouse_y - 3, 255);
  const int left = std::min(state_.mouse_x, state_.prev_mouse_x) - 3;
  const int top = std::min(state_.mouse_y, state_.prev_mouse_y) - 3;
  const int right = std::max(state_.mouse_x, state_.prev_mouse_x) + cursor_width_;
  const int bottom = std::max(state_.mouse_y, state_.prev_mouse_y) + cursor_height_;
  grid_.FillRedrawRect({left, top, right, bottom});
}

// Calling this twice keeps the first start tick, so the pause is measured from when it began.
void GameEngine::PauseGame() {
  if (state_.paused) return;
  state_.pause_start_tick = clock_.Now();
  state_.paused = true;
}

// For example, paused at tick 10000 and resumed at 12500, the 2500 ms are shifted out of the
// level's times and play start, and are added to unplayed_ms_ for the next gameplay tick to
// subtract.
void GameEngine::ResumeGame() {
  if (!state_.paused) return;
  const uint32_t paused_for = clock_.Now() - state_.pause_start_tick;
  if (play_) play_->ShiftTimes(static_cast<int32_t>(paused_for));
  unplayed_ms_ += paused_for;
  state_.play_start_tick += paused_for;
  state_.paused = false;
}

// Nothing happens until RunGame has a display. Losing activation stops the loop; gaining it posts
// a private message. When that message arrives and the application is still active, the display is
// restored and the loop is reinstalled.
void GameEngine::AppMessage(const platform::AppMessage& message, bool&) {
  if (!app_handlers_installed_) return;
  if (message.kind == platform::AppMessageKind::kActivationChanged) {
    if (!message.active) {
      host_.RemoveIdleHandler();
    } else {
      host_.PostPrivateMessage(platform::kResumeLoopMessage);
    }
    return;
  }
  if (message.message == platform::kResumeLoopMessage && host_.ApplicationActive()) {
    // The screen may have been taken while the game was away.
    std::string detail;
    const platform::DisplayResult restored = display_.Restore(&detail);
    if (restored != platform::DD_OK) LogDisplayFailure(restored, detail);
    host_.InstallIdleHandler();
  }
}

void GameEngine::AppDeactivate() {
  if (!app_handlers_installed_) return;
  host_.RemoveIdleHandler();
  // In play the game menu opens over the level, which pauses it; until the menu exists the
  // level is paused directly.
  PauseGame();
  host_.ShowSystemCursor(true);
}

// Marking the whole screen changed makes the first pass after returning repaint everything.
void GameEngine::AppActivate() {
  if (!app_handlers_installed_) return;
  host_.PostPrivateMessage(platform::kResumeLoopMessage);
  host_.ShowSystemCursor(false);
  grid_.MarkWholeScreen(media::RedrawGrid::kChanged);
}

void GameEngine::AppException(const std::exception& error) {
  host_.RemoveIdleHandler();
  host_.ShowErrorDialog(error.what());
  // The loop goes on; a failure that set the stop flag closes the window on the next pass.
  host_.InstallIdleHandler();
}

// The whole memory surface is copied to the screen at once. The grid is then marked changed so the
// next compose redraws it all.
void GameEngine::FormPaint() {
  if (surf_engine_ == nullptr || !display_.Initialized()) return;
  const core::Rect whole{0, 0, kScreenWidth, kScreenHeight};
  PresentRects(std::span(&whole, 1));
  grid_.MarkWholeScreen(media::RedrawGrid::kChanged);
}

// The window position is tracked only in windowed mode.
void GameEngine::FormMove(int left, int top) {
  if (FullScreen()) return;
  state_.window_left = left;
  state_.window_top = top;
}

void GameEngine::FormMouseMove(uint32_t, int x, int y) {
  state_.mouse_x = x;
  state_.mouse_y = y;
  state_.last_input_tick = clock_.Now();
  // The interface engine takes the move first once it exists.
  if (state_.game_state == gsGamePlay && play_) play_->ChangeMarkedPieceOn(x, y);
}

// Presses are ignored outside play, during demo playback and without a level. The left button acts
// only while the level is not stopped; the right button always acts. The help-element button is
// then tested for every accepted press, using the stored mouse position rather than this press's x
// and y.
void GameEngine::FormMouseDown(int button, uint32_t, int x, int y) {
  if (state_.game_state != gsGamePlay || state_.demo_playing || !play_) return;
  const int32_t now = static_cast<int32_t>(clock_.Now());
  if (button == static_cast<int>(platform::MouseButton::kLeft) && !play_->Level().level_stopped) {
    play_->LeftMouseDownInGamePlay(x, y, now);
  } else if (button == static_cast<int>(platform::MouseButton::kRight)) {
    // "WGame" counts as the top window until the interface engine exists.
    play_->RightMouseDownInGamePlay();
  }
  if (play_->PressHelpElementButton(state_.mouse_x, state_.mouse_y, now)) {
    grid_.FillRedrawRect(play_->HelpElementButton());
  }
}

// The interface engine takes releases, wheel and keys when it lands.
void GameEngine::FormMouseUp(int, uint32_t, int, int) {}
void GameEngine::FormMouseWheel(uint32_t, int, int, int, bool&) {}
void GameEngine::FormKeyDown(int, uint32_t) {}
void GameEngine::FormKeyPress(char16_t) {}
void GameEngine::FormKeyUp(int, uint32_t) {}

// The idle handler is removed before anything is freed, so no pass runs on freed engines. The
// level and field drawing go before the surface engine they were made with, and the display is
// released after the surfaces. The --profile summary is printed to standard output.
void GameEngine::FormDestroy() {
  log_.Write("Average FPS: " + FormatGeneral3(average_fps_));
  SaveOptions(options_, OptionsFile());
  host_.RemoveIdleHandler();
  play_.reset();
  field_.reset();
  surf_engine_.reset();
  display_.Release();
  file_folder_.reset();
  game_effects_.Clear();
  if (command_line_.profile) {
    std::printf("compose: median %.1f us, 95th percentile %.1f us over %zu frames\n",
                Percentile(compose_us_, 0.5), Percentile(compose_us_, 0.95), compose_us_.size());
    std::printf("present: median %.1f us, 95th percentile %.1f us over %zu frames\n",
                Percentile(present_us_, 0.5), Percentile(present_us_, 0.95), present_us_.size());
    // The average is taken over the profiled frames, the same count as the compose times.
    std::printf(
        "dirty: %.0f pixels per frame on average\n",
        compose_us_.empty() ? 0.0 : dirty_pixels_ / static_cast<double>(compose_us_.size()));
    std::printf("whole-screen compose: median %.1f us, slowest %.1f us over %zu frames\n",
                Percentile(full_compose_us_, 0.5), Percentile(full_compose_us_, 1.0),
                full_compose_us_.size());
  }
}

}  // namespace sw::shell
