// The running level: its belts, what may be born on them, its goal and its looks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/belt.h"

namespace sw::gameplay {

// A (type, colour) pair a new piece may have; colour 0-based.
struct LevelPiece {
  int32_t type = 0;
  int32_t colour = 0;
};

// A decorative effect of the level. The rules only describe it; the screen that shows the level
// runs it from the level's start.
struct LevelEffect {
  std::string name;
  std::string file;
  int32_t x = 0;
  int32_t y = 0;
  int32_t period = 0;       // repeats this often once ended; below 1: runs once
  bool visible = true;      // false: waits, not started, until something starts it
  bool scrollable = true;
};

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct LevelRecord {
  bool level_stopped = false;  // the goal is reached
  int32_t completed_pieces = 0;
  int32_t complete_piece_count = 0;
  int32_t finish_bar_start_time = 0;   // when the finish bar last grew
  int32_t finish_bar_start_value = 0;  // completed_pieces before that growth
  std::string back_picture;
  std::string clear;  // the belt-free background
  std::string intro;  // effect shown when the level starts
  Belts belts;
  std::string music;
  std::vector<LevelEffect> effects;  // the level's decorative effects
  double quick_path = 0.5;  // the belts ride in fast until their chains reach this fraction
  std::vector<std::string> pictures;  // every picture the level needs
  std::vector<LevelPiece> level_pieces;
  std::vector<ScreenPoint> defence_rings;
  int32_t start_time = 0;  // moved on by pauses; no rule reads it
  double ghost_prob = 0.0;
  std::vector<int32_t> bonus_weights{100};  // no bonus, bomb, colour bomb
  int32_t combo_level = 0;                  // 0 to kMaxComboLevel
};

inline constexpr int32_t kMaxComboLevel = 228;

}  // namespace sw::gameplay
