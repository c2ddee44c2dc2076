// The game: parse the command line, bring up the window and run the game window's loop.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_locations.h"
#include "platform/input_script.h"
#include "platform/instance_lock.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/sdl_display_output.h"
#include "platform/tick_source.h"
#include "shell/command_line.h"
#include "shell/game_window.h"
#include "shell/script_trace_feed.h"
#include "shell/trace_sink.h"
#include "shell/trace_writer.h"

namespace {

using sw::shell::CommandLine;

// This exit code is used when the command line or setup fails before the window exists.
constexpr int kUsageExit = 2;

// Prints the message to stderr with a "starweave: " prefix and returns the usage exit code.
int UsageFailure(const std::string& message) {
  std::fprintf(stderr, "starweave: %s\n", message.c_str());
  return kUsageExit;
}

// The whole file is read as bytes before parsing. A file that cannot be opened throws
// InputScriptError, and ParseInputScript handles the text itself.
std::vector<sw::platform::ScriptedEvent> ReadInputScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw sw::platform::InputScriptError("cannot read input script " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return sw::platform::ParseInputScript(text.str());
}

// Every folder the game writes to must exist and take files before anything is written.
void PrepareWritableFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload, a folder that already exists is not an error. Only a real
  // failure throws.
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw std::runtime_error("cannot create folder " + folder.string() + ": " + error.message());
  }
  // Creating this file is what proves the folder accepts files. Its removal uses the error_code
  // overload, so a failed removal is ignored.
  const std::filesystem::path probe = folder / ".starweave-write-test";
  if (!std::ofstream(probe))
    throw std::runtime_error("folder " + folder.string() + " is not writable");
  std::filesystem::remove(probe, error);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine command_line;
  std::vector<sw::platform::ScriptedEvent> script;
  sw::platform::FileLocations locations;
  try {
    // argv[0] is dropped, so the parser sees only the arguments.
    command_line = sw::shell::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Help and version print and return 0 before any script is read or any folder is touched.
    if (command_line.help) {
      std::fputs(sw::shell::CommandLineHelp().c_str(), stdout);
      return 0;
    }
    if (command_line.version) {
      std::printf("Starweave %s\n", sw::shell::kVersionText);
      return 0;
    }
    if (command_line.input_file) script = ReadInputScript(*command_line.input_file);
    // The locations are resolved from the executable's folder, the command-line data and user
    // folders, and the process environment.
    locations = sw::platform::ResolveFileLocations({sw::platform::ExecutableDir(),
                                                    command_line.data_dir, command_line.user_dir,
                                                    sw::platform::ProcessEnvironment});
    for (const auto& folder :
         {locations.config_dir, locations.save_dir, locations.state_dir, locations.cache_dir}) {
      PrepareWritableFolder(folder);
    }
    if (command_line.dump_dir) PrepareWritableFolder(*command_line.dump_dir);
  } catch (const std::exception& error) {
    return UsageFailure(error.what());
  }

  std::unique_ptr<sw::platform::TickSource> clock;
  // The virtual clock starts at 0 and advances by the given step. Without that option, the game
  // uses the monotonic clock.
  if (command_line.virtual_clock_step) {
    clock = std::make_unique<sw::platform::VirtualTickSource>(0, *command_line.virtual_clock_step);
  } else {
    clock = std::make_unique<sw::platform::MonotonicTickSource>();
  }

  try {
    // The lock is held until this try block ends, which covers the whole game run.
    const sw::platform::FileLock running = sw::platform::TakeInstanceLock(locations);
    sw::platform::SdlApplication application(
        *clock, {command_line.headless, 0, std::move(script), command_line.exit_after});
    std::string no_display;
    // If the window cannot be created, the reason is printed and the run continues.
    if (!application.CreateGameWindow(&no_display))
      std::fprintf(stderr, "starweave: %s\n", no_display.c_str());
    sw::platform::SdlDisplayOutput display(application.Window());
    std::unique_ptr<sw::shell::TraceSink> trace_out;
    if (command_line.trace_file) {
      trace_out = std::make_unique<sw::shell::TraceWriter>(application, *command_line.trace_file);
    } else {
      trace_out = std::make_unique<sw::shell::NullTraceSink>();
    }
    // Only a script's waiting lines need to hear the trace.
    std::unique_ptr<sw::shell::TraceSink> trace;
    // With an input script, the feed wraps trace_out and the game writes to the feed. Otherwise
    // the game writes straight to trace_out. trace_out is declared first, so it outlives both the
    // feed and the game.
    if (command_line.input_file) {
      trace = std::make_unique<sw::shell::ScriptTraceFeed>(application, application.Script(),
                                                           *trace_out);
    }
    sw::shell::GameWindow game(application, display, *clock, locations, command_line,
                               trace ? *trace : *trace_out);
    try {
      // A failure here shows a dialog and exits with 1, before the loop ever runs.
      game.FormCreate();
    } catch (const std::exception& error) {
      // Without its data or its log the game cannot go on.
      application.ShowErrorDialog(error.what());
      return 1;
    }
    application.SetMaxFps(game.Options().max_fps);
    application.Run(game);
    game.FormDestroy();
    // A failed script takes priority and gives 1. Otherwise the game's own exit code is returned.
    return application.ScriptFailed() ? 1 : game.ExitCode();
  } catch (const std::exception& error) {
    // Failures after setup exit with 1, not with the usage code 2.
    std::fprintf(stderr, "Starweave: %s\n", error.what());
    return 1;
  }
}
