// The start of the game, in the order the run log tells it: when the window is made, the log's
// header, the options and the working archive (converted with the progress window when it is
// missing or stale); at the window's first activation, the display, the pictures and the
// gameplay data, then the title or the level the command line asks for.
#pragma once

#include <filesystem>

#include "engine/core/random.h"
#include "platform/app_host.h"
#include "platform/file_locations.h"
#include "platform/tick_source.h"
#include "shell/command_line.h"
#include "shell/display_session.h"
#include "shell/game_archive.h"
#include "shell/game_state.h"
#include "shell/interface_session.h"
#include "shell/options.h"
#include "shell/play_session.h"
#include "shell/run_log.h"
#include "shell/screen_flow.h"

namespace sw::shell {

inline constexpr const char* kBaseName = "Starweave";
inline constexpr const char* kVersionText = "1.08";

// What the start brings up; the game window owns all of it.
struct StartUpParts {
  platform::AppHost& host;
  const platform::TickSource& clock;
  const platform::FileLocations& locations;
  const CommandLine& command_line;
  RunLog& log;
  GameOptions& options;
  GameStateRecord& state;
  core::RandomGenerator& random;
  GameArchive& archive;
  DisplaySession& display;
  InterfaceSession& interface;
  PlaySession& play;
  ScreenFlow& flow;
};

class StartUp {
 public:
  explicit StartUp(StartUpParts parts) : parts_(parts) {}

  void FormCreate();
  // The first activation of the window starts the game; later ones do nothing here. A start
  // that fails stops the game at the next pass and raises GameException.
  void FormActivate();
  // The start failed: the game ends as a failure.
  bool Failed() const { return failed_; }

 private:
  void RunGame();
  // The seed, the options and the working archive: the steps of FormCreate that may fail.
  void LoadOptionsAndArchive();
  // The path of the working archive, converted from the shipped one with the progress window
  // when it is missing or stale.
  std::filesystem::path ExtractGameData();

  StartUpParts parts_;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace sw::shell
