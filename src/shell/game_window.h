// The game window: it owns the parts of the game, runs one loop pass per idle call in a fixed
// order (clock, effects, music, interface tick, gameplay tick, compose, present) and hands each
// call of the window system to the part it concerns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "platform/app_host.h"
#include "platform/display_output.h"
#include "platform/file_locations.h"
#include "platform/tick_source.h"
#include "shell/command_line.h"
#include "shell/display_session.h"
#include "shell/frame_statistics.h"
#include "shell/game_archive.h"
#include "shell/game_state.h"
#include "shell/handler_table.h"
#include "shell/input_router.h"
#include "shell/interface_session.h"
#include "shell/options.h"
#include "shell/play_session.h"
#include "shell/run_log.h"
#include "shell/screen_flow.h"
#include "shell/sound_front_end.h"
#include "shell/start_up.h"
#include "shell/trace_sink.h"

namespace sw::shell {

// What every part of the game reads or writes, owned together: where files go, what the command
// line asked for, the run log, the options, the shared state record and the random generator.
struct GameRecords {
  GameRecords(platform::FileLocations file_locations, CommandLine command_line_options,
              const platform::TickSource& clock)
      : locations(std::move(file_locations)),
        command_line(std::move(command_line_options)),
        log(locations.state_dir, kBaseName, clock) {}

  platform::FileLocations locations;
  CommandLine command_line;
  RunLog log;
  GameOptions options;
  GameStateRecord state;
  core::RandomGenerator random;
};

class GameWindow final : public platform::AppEvents {
 public:
  GameWindow(platform::AppHost& host, platform::DisplayOutput& display,
             const platform::TickSource& clock, platform::FileLocations locations,
             CommandLine command_line, TraceSink& trace);
  ~GameWindow() override;

  void FormCreate() { start_up_.FormCreate(); }
  void FormDestroy();
  // 0 after a normal run; 1 when the game had to end (no display, a start that failed).
  int ExitCode() const { return start_up_.Failed() || display_.Lost() ? 1 : 0; }

  // The window system's calls.
  void FormActivate() override { start_up_.FormActivate(); }
  void AppIdle(bool& done) override;
  void AppMessage(const platform::AppMessage& message, bool& handled) override;
  void AppActivate() override;
  void AppDeactivate() override;
  void AppException(const std::exception& error) override;
  void FormPaint() override { display_.Paint(); }
  void FormMove(int left, int top) override;
  void FormMouseMove(uint32_t shift, int x, int y) override;
  void FormMouseDown(int button, uint32_t shift, int x, int y) override;
  void FormMouseUp(int button, uint32_t shift, int x, int y) override;
  void FormMouseWheel(uint32_t shift, int wheel_delta, int x, int y, bool& handled) override;
  void FormKeyDown(int key, uint32_t shift) override;
  void FormKeyPress(char16_t character) override;
  void FormKeyUp(int key, uint32_t shift) override;
  std::optional<core::Rect> ShownObject(std::string_view name) override {
    return interface_.ShownBounds(name);
  }

  GameStateRecord& State() { return records_.state; }
  const GameOptions& Options() const { return records_.options; }
  core::RandomGenerator& Random() { return records_.random; }
  GameArchive& Archive() { return archive_; }
  DisplaySession& Display() { return display_; }
  PlaySession& Play() { return play_; }
  InterfaceSession& Interface() { return interface_; }
  const FrameStatistics& Statistics() const { return statistics_; }

 private:
  void TickTimer(uint32_t now);
  void ComposeAndPresent();
  // Runs one write of the shutdown; its failure is reported and the shutdown goes on.
  static void WriteAtExit(const std::function<void()>& write);

  platform::AppHost& host_;
  const platform::TickSource& clock_;
  GameRecords records_;
  GameArchive archive_;
  DisplaySession display_;
  SoundFrontEnd sound_;
  HandlerTable handlers_;
  InterfaceSession interface_;
  ScreenFlow flow_;
  PlaySession play_;
  InputRouter input_;
  // One per group of windows that has handlers; each fills the table once.
  std::vector<std::unique_ptr<HandlerController>> controllers_;
  FrameStatistics statistics_;
  StartUp start_up_;
};

}  // namespace sw::shell
