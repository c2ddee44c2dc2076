// Everything the rules change while a level is played: the level itself, the selection, the
// hover preview, the combo decay, the player's standing and the outcome so far.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/level.h"

namespace sw::gameplay {

enum class PlayMode : int { Strategic = 1, Action = 2 };

// A piece by belt and index; index -1 is none.
struct FishRef {
  int Belt = 0;
  int Index = -1;

  bool IsSet() const { return Index >= 0; }
  bool operator==(const FishRef&) const = default;
};

// What the rules read and change of the current player; the game window keeps it with the
// player's profile.
struct PlayerStanding {
  int32_t ActionScore = 0;
  int32_t StrategicScore = 0;
  int32_t ActionLevel = 1;
  int32_t StrategicLevel = 1;
  int32_t PrevActionScore = 0;  // the scores when the level started
  int32_t PrevStrategicScore = 0;
  int32_t CrystalCount = 1;   // Defence Rings left
  int32_t ReverserCount = 0;  // help elements, 0 to kMaxReverserCount
  double SpeedMultiplier = 1.0;
};

inline constexpr int32_t kMaxReverserCount = 5;
inline constexpr int32_t kMaxCrystalCount = 3;

// Won: the goal is reached and the last pieces break; Completed: LevelComplete has run and the
// screen flow has taken over.
enum class LevelOutcome { Running, Won, Completed, Lost };

enum GroupReward : int { grGreat, grExcellent, grIncredible, grFantastic, grCount };

// Tallies of the level so far, for tools and statistics.
struct PlayCounts {
  int32_t Births = 0;
  int32_t Completions = 0;  // pieces that became complete
  int32_t MaxCombo = 0;
  int32_t BombsFired = 0;
  int32_t ColorBombsFired = 0;
  int32_t BallsArrived = 0;  // at the finish bar
  int32_t DragonsFired = 0;
  int32_t RingsUsed = 0;
  std::array<int32_t, grCount> GroupRewards{};
};

// A running level put aside while the instructions are shown.
struct SavedLevel {
  int32_t LevelNumber = 0;
  TLevel Level;
  FishRef SelectedFish;
};

struct PlayState {
  PlayMode Mode = PlayMode::Action;
  PlayerStanding Player;
  TLevel Level;
  FishRef SelectedFish;
  FishRef HoverFish;
  std::vector<FishRef> MarkedFishes;  // highlighted by drawing
  bool GroupMarked = false;           // the marked pieces are a group that would complete
  int32_t ReverseUntil = 0;           // the action-game belts run backwards until then
  int32_t ComboDecayTime = 0;
  LevelOutcome Outcome = LevelOutcome::Running;
  PlayCounts Counts;
  bool HelpElementWindowArmed = true;  // action level 2 explains help elements once per load
  int32_t LoseSpeed = 0;               // path time per 30 ms of the losing run-out; 0: none
  int32_t LoseStep = 0;                // time of the run-out's last speed step
  std::optional<SavedLevel> Saved;     // the running level while the instructions are shown
};

}  // namespace sw::gameplay
