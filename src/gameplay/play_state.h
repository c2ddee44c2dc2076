// Everything the rules change while a level is played: the level itself, the selection, the
// hover preview, the combo decay, the player's standing and the outcome so far.
#pragma once

#include <cstdint>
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
  int32_t CrystalCount = 1;  // Defence Rings left
  double SpeedMultiplier = 1.0;
};

enum class LevelOutcome { Running, Won, Lost };

// Tallies of the level so far, for tools and statistics.
struct PlayCounts {
  int32_t Births = 0;
  int32_t Completions = 0;  // pieces that became complete
  int32_t MaxCombo = 0;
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
};

}  // namespace sw::gameplay
