#include "shell/start_up.h"

#include <algorithm>
#include <string>
#include <thread>

#include "engine/media/picture_list.h"
#include "platform/system_info.h"
#include "shell/game_data.h"
#include "shell/game_exception.h"
#include "shell/progress_font.h"

namespace sw::shell {

void StartUp::FormCreate() {
  RunLog& log = parts_.log;
  parts_.state.app_dir = parts_.locations.data_dir;
  log.StartRun();
  log.Write(std::string(kBaseName) + " Pub. Version: " + kVersionText);
  log.Write("System Information");
  log.Write("   OS Version: " + platform::OsVersionText());
  log.Write("   Processor: " + platform::ProcessorText());
  log.Write("   Total Memory: " + std::to_string(platform::TotalMemoryBytes() >> 20) + " Mb");
  log.Write("Form Create Method run.");
  try {
    LoadOptionsAndArchive();
  } catch (const std::exception& error) {
    // A start that fails here ends the game: the log keeps why, the dialog shows it.
    log.Write(error.what());
    throw;
  }
  parts_.display.ApplyWindowStyle();
}

void StartUp::LoadOptionsAndArchive() {
  RunLog& log = parts_.log;
  GameStateRecord& state = parts_.state;
  const CommandLine& command_line = parts_.command_line;

  // A seed from the command line makes a run repeatable.
  parts_.random.SetSeed(command_line.seed ? *command_line.seed : parts_.clock.Now());

  GameOptions& options = parts_.options;
  options = LoadOptions(parts_.locations.config_dir / kOptionsFileName);
  if (command_line.full_screen) options.full_screen_mode = *command_line.full_screen ? 1 : 0;
  if (command_line.max_fps) options.max_fps = *command_line.max_fps;
  state.debug_mode = options.debug_mode;

  // Without a sound device the game runs silently; the mixer joins here.
  state.sound_enabled = false;
  log.Write("Bass init Ok...");

  parts_.archive.Open(ExtractGameData());
  log.Write("File Folders morfed Ok...");
  parts_.interface.Load(parts_.archive);
  parts_.interface.Engine().HideModalList();
}

std::filesystem::path StartUp::ExtractGameData() {
  platform::ProgressWindow* progress = parts_.host.GetProgressWindow();
  bool shown = false;
  // Shown with the first news of a conversion: a start that converts nothing shows nothing.
  const auto on_progress = [&](const std::string& text, int percent) {
    if (progress == nullptr) return;
    if (!shown) {
      // The shipped archive holds the default font as it is: the text line can use it.
      if (auto font = ReadProgressFont(parts_.locations.data_dir / "game.zxc")) {
        progress->SetFont(std::move(*font));
      }
      progress->Show();
    }
    shown = true;
    progress->SetPosition(percent);
    progress->SetText(text);
    progress->SetCaption(std::string(kBaseName) + " (" + std::to_string(percent) + "%)");
    progress->ProcessMessages();
  };
  // Pictures convert on both cores of a small machine; the result is the same on one.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
  try {
    auto working = shell::ExtractGameData(
        parts_.locations.data_dir / "game.zxc", parts_.locations.cache_dir, on_progress, threads,
        [this](const std::string& line) { parts_.log.Write(line); });
    if (shown) progress->Hide();
    return working;
  } catch (...) {
    if (shown) progress->Hide();
    throw;
  }
}

void StartUp::FormActivate() {
  if (started_) return;
  started_ = true;
  try {
    RunGame();
  } catch (const std::exception& error) {
    parts_.state.stop_requested = true;
    failed_ = true;
    // The fixed text first, then what actually failed, on screen and in the log alike.
    throw GameException(parts_.log,
                        std::string("Exception error in TKepGameEngine.RunGame: ") + error.what());
  }
}

void StartUp::RunGame() {
  RunLog& log = parts_.log;
  GameStateRecord& state = parts_.state;
  PlaySession& play = parts_.play;
  log.Write("Prepare for Game run...");
  state.game_clock = parts_.clock.Now();
  play.LoadEffectTemplates();

  if (!parts_.display.Open()) return;
  parts_.display.CreateSurfaceEngine();
  play.CreateFieldDrawing();

  media::SurfaceEngine& surfaces = *parts_.display.Surfaces();
  surfaces.LoadLoosePictures(state.app_dir);
  // The pictures the list names, then those the windows name that it left out.
  std::vector<std::string> pictures = media::ReadPictureList(parts_.archive.Folder());
  const std::vector<std::string> window_pictures = parts_.interface.GetPictureList();
  pictures.insert(pictures.end(), window_pictures.begin(), window_pictures.end());
  surfaces.LoadPictures(parts_.archive.Folder(), pictures);
  // Objects sized by their pictures take their sizes now that the pictures are there.
  parts_.interface.Engine().RefreshAll();
  log.Write("Pictures from Folder Load Ok...");
  log.Write("resource List Reinit Surfaces Ok...");

  parts_.flow.ShowTitle();
  state.game_clock = state.prev_clock = parts_.clock.Now();
  state.last_fps_tick = state.game_clock;
  log.Write("Game Started...");
  log.Write("Free Space on drive " +
            std::to_string(platform::DiskFreeSpace(parts_.locations.save_dir) / 1048576) + " Mb.");
  // The first frame reaches the screen whole.
  state.dirty_rects.push_back({0, 0, kScreenWidth, kScreenHeight});

  state.demo_recording = false;
  state.demo_playing = false;
  parts_.flow.MeasureCursor(surfaces);
  play.LoadGameplayData();
  state.paused = false;
  play.GameEffects().Clear();
  // Reopening drops every entry read during start-up from memory.
  parts_.archive.Reopen();
  state.game_mode = kActionGame;
  const CommandLine& command_line = parts_.command_line;
  if (command_line.play_level) play.StartLevel(*command_line.play_level, command_line.play_mode);
}

}  // namespace sw::shell
