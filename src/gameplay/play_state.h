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
struct PieceRef {
  int belt = 0;
  int index = -1;

  bool IsSet() const { return index >= 0; }
  bool operator==(const PieceRef&) const = default;
};

// What the rules read and change of the current player; the game window keeps it with the
// player's profile.
struct PlayerStanding {
  int32_t action_score = 0;
  int32_t strategic_score = 0;
  int32_t action_level = 1;
  int32_t strategic_level = 1;
  int32_t prev_action_score = 0;  // the scores when the level started
  int32_t prev_strategic_score = 0;
  int32_t defence_ring_count = 1;  // Defence Rings left
  int32_t help_element_count = 0;  // help elements, 0 to kMaxHelpElements
  double speed_multiplier = 1.0;
};

inline constexpr int32_t kMaxHelpElements = 5;
inline constexpr int32_t kMaxDefenceRings = 3;

// Won: the goal is reached and the last pieces break; Completed: LevelComplete has run and the
// screen flow has taken over.
enum class LevelOutcome { Running, Won, Completed, Lost };

enum GroupReward : int { grGreat, grExcellent, grIncredible, grFantastic, grCount };

// Tallies of the level so far, for tools and statistics.
struct PlayCounts {
  int32_t births = 0;
  int32_t completions = 0;  // pieces that became complete
  int32_t max_combo = 0;
  int32_t bombs_fired = 0;
  int32_t color_bombs_fired = 0;
  int32_t balls_arrived = 0;  // at the finish bar
  int32_t dragons_fired = 0;
  int32_t rings_used = 0;
  std::array<int32_t, grCount> group_rewards{};
};

// A running level put aside while the instructions are shown.
struct SavedLevel {
  int32_t level_number = 0;
  LevelRecord level;
  PieceRef selected_piece;
};

struct PlayState {
  PlayMode mode = PlayMode::Action;
  PlayerStanding player;
  LevelRecord level;
  PieceRef selected_piece;
  PieceRef hover_piece;
  std::vector<PieceRef> marked_pieces;  // highlighted by drawing
  bool group_marked = false;            // the marked pieces are a group that would complete
  int32_t reverse_until = 0;            // the action-game belts run backwards until then
  int32_t combo_decay_time = 0;
  LevelOutcome outcome = LevelOutcome::Running;
  PlayCounts counts;
  bool help_element_window_armed = true;  // action level 2 explains help elements once per load
  int32_t lose_speed = 0;                 // path time per 30 ms of the losing run-out; 0: none
  int32_t lose_step = 0;                  // time of the run-out's last speed step
  std::optional<SavedLevel> saved;        // the running level while the instructions are shown
};

}  // namespace sw::gameplay
