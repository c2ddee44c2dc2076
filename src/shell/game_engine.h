// The game window: it owns the engines, brings them up in order, runs one loop pass per
// idle call and tears everything down at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/data/byte_buffer.h"
#include "engine/data/file_folder.h"
#include "engine/media/clip_list.h"
#include "engine/media/redraw_grid.h"
#include "engine/media/surf_engine.h"
#include "gameplay/drawing/field_drawing.h"
#include "gameplay/game_effect_templates.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/piece_types.h"
#include "gameplay/screen_effects.h"
#include "platform/app_host.h"
#include "platform/display_output.h"
#include "platform/file_locations.h"
#include "platform/tick_source.h"
#include "shell/bot_player.h"
#include "shell/command_line.h"
#include "shell/game_state.h"
#include "shell/options.h"
#include "shell/play_services.h"
#include "shell/run_log.h"

namespace sw::shell {

inline constexpr const char* kBaseName = "Starweave";
inline constexpr const char* kVersionText = "1.08";

class GameEngine final : public platform::AppEvents {
 public:
  GameEngine(platform::AppHost& host, platform::DisplayOutput& display,
             const platform::TickSource& clock, platform::FileLocations locations,
             CommandLine command_line);
  ~GameEngine() override;

  void FormCreate();
  void FormDestroy();
  // 0 after a normal run; 1 when the game had to end (no display, a start that failed).
  int ExitCode() const { return exit_code_; }

  // The window system's calls.
  void FormActivate() override;
  void AppIdle(bool& done) override;
  void AppMessage(const platform::AppMessage& message, bool& handled) override;
  void AppActivate() override;
  void AppDeactivate() override;
  void AppException(const std::exception& error) override;
  void FormPaint() override;
  void FormMove(int left, int top) override;
  void FormMouseMove(uint32_t shift, int x, int y) override;
  void FormMouseDown(int button, uint32_t shift, int x, int y) override;
  void FormMouseUp(int button, uint32_t shift, int x, int y) override;
  void FormMouseWheel(uint32_t shift, int wheel_delta, int x, int y, bool& handled) override;
  void FormKeyDown(int key, uint32_t shift) override;
  void FormKeyPress(char16_t character) override;
  void FormKeyUp(int key, uint32_t shift) override;

  void PauseGame();
  void ResumeGame();

  // A change of full screen or colour depth: the display is set up again in the options'
  // mode (16 bits when the chosen depth fails; the game ends when that fails too) and every
  // picture is rebuilt, those of priority_list (separated by blanks) first. False when the
  // game has to end.
  bool RestartDisplay(std::string_view priority_list);

  // The named file of the game's archive, read from disk unless it was added in memory.
  // Raises GameException "Can not find " + name + "in file folder" when it is absent.
  const data::ByteBuffer& GetFileFromFolder(const std::string& name);

  GameStateRecord& State() { return state_; }
  const GameOptions& Options() const { return options_; }
  const RunLog& Log() const { return log_; }
  media::RedrawGrid& Grid() { return grid_; }
  core::RandomGenerator& Random() { return random_; }
  const media::SurfaceEngine* SurfEngine() const { return surf_engine_.get(); }
  // The level being played; none before one is loaded.
  gameplay::GamePlay* Play() { return play_.get(); }
  gameplay::ScreenEffects& GameEffects() { return game_effects_; }
  // Starts level `number` at once in the given way of play (1 strategic, 2 action), as the
  // command line's --play-level does: "WGame" as if it were the top window.
  void StartPlayLevel(int number, int mode);
  double AverageFps() const { return average_fps_; }

 private:
  void RunGame();
  // Tries the chosen depth, then 16 bits; false when neither works.
  bool InitDisplay();
  // The path of the working archive, converted from the shipped one with the progress window
  // when it is missing or stale.
  std::filesystem::path ExtractGameData();
  void EndForLackOfDisplay();
  void TickTimer(uint32_t now);
  void TickEffectsTimer(uint32_t now);
  void TickGamePlayTimer(uint32_t now);
  void LoadSurfaceList();
  // Piece types, parameters, effect templates and ghost pictures: what a level needs.
  void LoadGameplayData();
  void OnEffectMessage(const std::string& message);
  void OnLevelScreen(gameplay::LevelScreen screen);
  void LetBotPlay();
  gameplay::FieldFrame FieldFrameNow() const;
  void DrawGameFrame();
  void DrawPlayField();
  void DrawCursor();
  void Present();
  void PresentRects(std::span<const core::Rect> rects);
  void LogDisplayFailure(platform::DisplayResult code, const std::string& detail);
  void CountFrames(uint32_t now);
  void DumpFrameIfAsked(uint64_t pass);
  bool FullScreen() const { return options_.full_screen_mode == 1; }
  std::filesystem::path OptionsFile() const;

  platform::AppHost& host_;
  platform::DisplayOutput& display_;
  const platform::TickSource& clock_;
  platform::FileLocations locations_;
  CommandLine command_line_;
  RunLog log_;
  GameOptions options_;
  GameStateRecord state_;
  media::RedrawGrid grid_;
  core::RandomGenerator random_;
  std::unique_ptr<data::FileFolder> file_folder_;
  std::unique_ptr<media::SurfaceEngine> surf_engine_;
  media::ClipList clip_list_;
  std::vector<core::Rect> clipped_rects_;
  gameplay::PieceTypes piece_types_;
  gameplay::GamePlayParams game_params_;
  gameplay::ScreenEffects game_effects_;
  gameplay::GameEffectTemplates effect_templates_;
  PlayServices services_;
  std::unique_ptr<gameplay::FieldDrawing> field_;
  std::unique_ptr<gameplay::GamePlay> play_;
  std::optional<BotPlayer> bot_;
  // Paused time inside the span since the last pass: the belts must not ride through it.
  uint32_t unplayed_ms_ = 0;

  bool run_game_done_ = false;
  bool app_handlers_installed_ = false;
  int exit_code_ = 0;
  int cursor_width_ = 0;
  int cursor_height_ = 0;
  uint16_t fps_ = 0;
  double average_fps_ = 0;
  int fps_samples_ = 0;
  // Per-frame times in microseconds, kept only with --profile.
  std::vector<double> compose_us_;
  std::vector<double> present_us_;
  std::vector<double> full_compose_us_;  // frames that redrew the whole screen
  double dirty_pixels_ = 0;              // summed over the frames profiled
};

}  // namespace sw::shell
