// The window, the message loop with its idle handler, and the translation of SDL's events
// into the game window's handlers.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_host.h"
#include "platform/input_scheduler.h"
#include "platform/input_script.h"
#include "platform/sdl/sdl_progress_window.h"
#include "platform/tick_source.h"

namespace sw::platform {

struct SdlApplicationConfig {
  bool headless = false;
  int max_fps = 0;  // 0: the loop never rests
  std::vector<ScriptedEvent> script;
  std::optional<uint64_t> exit_after;
};

class SdlApplication final : public AppHost {
 public:
  SdlApplication(TickSource& clock, SdlApplicationConfig config);
  ~SdlApplication() override;
  SdlApplication(const SdlApplication&) = delete;
  SdlApplication& operator=(const SdlApplication&) = delete;

  // Creates the hidden game window. Returns false with the reason when there is no display;
  // the game then ends through its own display check.
  bool CreateGameWindow(std::string* error);
  SDL_Window* Window() const { return window_; }
  void SetMaxFps(int max_fps) { config_.max_fps = max_fps; }
  // The script's lines that wait for trace events hear of them here.
  InputScheduler& Script() { return script_; }
  // A line of the input script could not act; the run ended there.
  bool ScriptFailed() const { return script_failed_; }

  // Shows the window, activates it and runs the loop until the window closes.
  void Run(AppEvents& events);

  void InstallIdleHandler() override { idle_installed_ = true; }
  void RemoveIdleHandler() override { idle_installed_ = false; }
  bool IdleHandlerInstalled() const override { return idle_installed_; }
  void PostPrivateMessage(uint32_t message) override;
  bool ApplicationActive() const override { return active_; }
  void CloseWindow() override { closing_ = true; }
  void ShowSystemCursor(bool show) override;
  void ApplyWindowStyle(bool full_screen, int left, int top) override;
  void ShowErrorDialog(const std::string& text) override;
  uint64_t PassNumber() const override { return pass_; }
  std::string ClipboardText() const override;
  void SetClipboardText(std::string_view text) override;
  ProgressWindow* GetProgressWindow() override;

 private:
  void Dispatch(const SDL_Event& event, AppEvents& events);
  void DispatchWindowEvent(const SDL_WindowEvent& event, AppEvents& events);
  void SetActive(bool active, AppEvents& events);
  // Pushes the scripted events due before the given pass into SDL's queue.
  void InjectScript(uint64_t pass, AppEvents& events);
  void PushScriptedEvent(const ScriptedEvent& event);
  // A move to the object's centre, a press and a release; a script that clicks what is not
  // shown is a failed run.
  void PushClick(const ScriptedEvent& event, AppEvents& events);
  void RestUntilNextFrame(uint64_t frame_start_counter);
  template <typename Handler>
  void Guarded(AppEvents& events, Handler&& handler);

  TickSource& clock_;
  SdlApplicationConfig config_;
  bool video_ready_ = false;
  SDL_Window* window_ = nullptr;
  Uint32 private_event_type_ = 0;
  bool idle_installed_ = false;
  bool active_ = false;
  bool closing_ = false;
  bool script_failed_ = false;
  // What was copied last, for a desktop without a clipboard (the headless one).
  std::string copied_;
  bool dialog_open_ = false;
  uint64_t pass_ = 0;
  InputScheduler script_;
  SdlProgressWindow progress_window_;
};

}  // namespace sw::platform
