// What the rules tell the rest of the game: sounds to play, effects to start on the screen,
// interface properties to set, screen areas to redraw, and how a level ends: the player to save,
// the statistics lines to write and the screens to show. The game window answers them with its
// sound front end, effect lists, interface engine, redraw grid, player file, logs and screen
// flow; tests record them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace sw::gameplay {

// A named game effect to start.
struct EffectStart {
  std::string name;
  std::string file;
  int32_t x = 0;
  int32_t y = 0;
  int32_t start = 0;  // clock value it starts at
  // For an effect that travels: the path script given to its "FPath" morph; it then starts at
  // (0, 0) from a copy of the preloaded effect of that file.
  std::string script;
  std::string message;  // posted to the screen flow when the effect ends; empty: none
  int32_t points = 0;   // added to the score when the effect ends
};

// A line of the statistics log about a level won or lost.
struct LevelStatistics {
  bool finished = false;    // false: lost
  int32_t level = 0;        // the level of the way of play being played
  int32_t level_score = 0;  // score won in the level; finished levels only
  double speed_multiplier = 1.0;
};

// What the screen flow shows when a level ends.
enum class LevelScreen {
  HelpElementWindow,  // action level 2 won for the first time since its load: "WHelpElement"
  BetweenLevels,      // won, and a next level exists: the map and "WBetweenLevel"
  GameComplete,       // the last level won: "WMap" and the final window
  LoseRunOut,         // lost: the pieces run off the belts
  GameOver,           // the belts have run empty: "WGameOver"
};

class GameplayEvents {
 public:
  virtual ~GameplayEvents() = default;
  virtual void PlaySoundEvent(std::string_view event) = 0;
  // The sound of an event played once at a later tick.
  virtual void ScheduleSoundEvent(std::string_view event, int32_t tick) = 0;
  // A sound of the level repeating every `period` ms from now, in active phases of
  // `work_period` ms (0: always) with `pause_period` ms of silence between them.
  virtual void AddLevelSound(std::string_view sound, int32_t period, int32_t work_period,
                             int32_t pause_period) = 0;
  // Drops every scheduled and repeating sound.
  virtual void RemoveSoundEvents() = 0;
  // Stops the music and every sample.
  virtual void StopAllSounds() = 0;
  virtual void StartGameEffect(const EffectStart& effect) = 0;
  virtual void ClearGameEffects() = 0;
  // An interface object's published property, by name ("WGame_LScoreCount", "Caption").
  virtual void SetProperty(std::string_view object, std::string_view property,
                           std::string_view value) = 0;
  virtual void Redraw(const core::Rect& area) = 0;
  // Whether the game's file folder holds that file (the next level's, when one is won).
  virtual bool HasFile(std::string_view name) const = 0;
  // The player's progress changed and is written to the player file.
  virtual void SavePlayer() = 0;
  virtual void WriteLevelStatistics(const LevelStatistics& line) = 0;
  virtual void WriteLastDefenceRing(int32_t action_level, double speed_multiplier) = 0;
  virtual void ShowLevelScreen(LevelScreen screen) = 0;
};

}  // namespace sw::gameplay
