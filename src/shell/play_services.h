// What the rules and the field drawing ask of the game window while a level is played: effects
// started into the game effect list, picture sizes and loads from the surface engine, effect
// files from the archive (each parsed once), redraws into the grid, faults into the run log,
// level statistics into "Stat.log", sounds to the sound front end, the texts of the play
// screen's labels to the windows and the screen after a level to the game window. The player
// file has no home yet and goes nowhere.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/data/file_folder.h"
#include "engine/fx/particle_effect.h"
#include "engine/media/redraw_grid.h"
#include "engine/media/surf_engine.h"
#include "engine/ui/interface_engine.h"
#include "gameplay/drawing/game_effect_templates.h"
#include "gameplay/drawing/screen_effects.h"
#include "gameplay/game_pictures.h"
#include "gameplay/gameplay_events.h"
#include "shell/game_state.h"
#include "shell/options.h"
#include "shell/run_log.h"
#include "shell/sound_front_end.h"

namespace sw::shell {

struct PlayParts {
  const RunLog& log;
  const GameStateRecord& state;
  const GameOptions& options;
  // The game window replaces these; the services always use the current ones.
  const std::unique_ptr<data::FileFolder>& folder;
  const std::unique_ptr<media::SurfaceEngine>& surfaces;
  media::RedrawGrid& grid;
  core::RandomGenerator& random;
  gameplay::ScreenEffects& game_effects;
  const gameplay::GameEffectTemplates& templates;
  // The clock value of the pass now running.
  std::function<int32_t()> now;
  // An effect's end message for the screen flow.
  std::function<void(const std::string& message)> post_message;
  // Points an effect adds to the score when it ends.
  std::function<void(int32_t points)> add_score;
  // The screen that follows the level's end.
  std::function<void(gameplay::LevelScreen screen)> show_screen;
  SoundFrontEnd& sound;
  ui::InterfaceEngine& windows;
};

class PlayServices final : public gameplay::GameplayEvents,
                           public gameplay::GamePictures,
                           public gameplay::EffectSources {
 public:
  explicit PlayServices(PlayParts parts) : parts_(std::move(parts)) {}

  // Pictures loaded at start-up stay for the whole run, whatever a level releases.
  void KeepForWholeRun(const std::vector<std::string>& names);

  // GameplayEvents. An effect whose file cannot be loaded is logged and left out.
  void PlaySoundEvent(std::string_view event) override { parts_.sound.PlaySoundEvent(event); }
  void ScheduleSoundEvent(std::string_view event, int32_t tick) override {
    parts_.sound.ScheduleSoundEvent(event, tick);
  }
  void AddLevelSound(std::string_view sound, int32_t period, int32_t work_period,
                     int32_t pause_period) override {
    parts_.sound.AddLevelSound(sound, period, work_period, pause_period);
  }
  void RemoveSoundEvents() override { parts_.sound.RemoveSoundEvents(); }
  void StopAllSounds() override { parts_.sound.StopAllSounds(); }
  void StartGameEffect(const gameplay::EffectStart& effect) override;
  void ClearGameEffects() override { parts_.game_effects.Clear(); }
  // A label the windows lack is no fault of the rules; a property that does not take the
  // value is logged.
  void SetProperty(std::string_view object, std::string_view property,
                   std::string_view value) override;
  void Redraw(const core::Rect& area) override { parts_.grid.FillRedrawRect(area); }
  // The player file joins with the players; until then progress lives as long as the run.
  void SavePlayer() override {}
  void WriteLevelStatistics(const gameplay::LevelStatistics& line) override;
  void WriteLastDefenceRing(int32_t action_level, double speed_multiplier) override;
  void ShowLevelScreen(gameplay::LevelScreen screen) override { parts_.show_screen(screen); }

  // GamePictures.
  gameplay::PictureSize SizeOf(std::string_view name) const override;
  bool Holds(std::string_view name) const override;
  void LoadPicture(std::string_view name, bool png) override;
  void ReleasePicture(std::string_view name) override;

  // EffectSources, and the archive for the rules.
  bool HasFile(std::string_view file) const override;
  void LoadEffect(fx::ParticleEffect& effect, std::string_view file) override;
  bool HasSurface(std::string_view surface) const override { return Holds(surface); }
  std::optional<int> FontIndex(std::string_view font) const override;
  void Report(std::string_view message) override { parts_.log.Write(std::string(message)); }
  core::RandomGenerator& Random() override { return parts_.random; }

 private:
  PlayParts parts_;
  std::set<std::string, std::less<>> kept_pictures_;
  // Every effect file as first read, copied for each later start.
  std::map<std::string, std::unique_ptr<fx::ParticleEffect>, std::less<>> parsed_;
  std::set<std::string, std::less<>> failed_effects_;
};

}  // namespace sw::shell
