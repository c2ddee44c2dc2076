// A belt: a path across the screen and the chain of pieces riding it, index 0
// being the leading piece and the last one the newest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/piecewise_func.h"
#include "gameplay/piece.h"

namespace sw::gameplay {

// A belt's path as levels describe it: two values (x, y), one second a segment unless the
// script sets its own timing.
std::unique_ptr<fx::PiecewiseFunc> CompileBeltPath(const std::string& script);

struct Belt {
  std::unique_ptr<fx::PiecewiseFunc> path;  // screen point (x, y) per ms of path time
  Pieces pieces;
  double speed = 0.0;  // base_speed times the player's speed multiplier
  double base_speed = 0.0;
  double run_speed = 0.0;     // speed applied this tick; kHalted for a full strategic belt
  int32_t path_length = 0;    // pixels
  int32_t path_duration = 0;  // ms of path time from start to end
  int32_t born_period = 0;    // extra path time between neighbouring pieces
  std::string path_script;
  int32_t grace_until = 0;  // the leading piece is not lost at the path end before this
  int32_t scroll = 0;
  int32_t prev_scroll = 0;
  int32_t min_n = 5;  // kept from the level file; no rule reads it
  int32_t last_step = 0;
  int32_t born_ball_every = 50;

  // Compiles the script into Path and sets path_script, path_length and path_duration from it.
  void SetPath(std::string script);
  int32_t ball_counter = 0;
  int32_t born_dragon_every = 50000;
  int32_t dragon_counter = 0;
  int32_t next_alert = 0;

  static constexpr double kHalted = -1.0;

  int Count() const { return static_cast<int>(pieces.size()); }
  bool Empty() const { return pieces.empty(); }

  // Spacing: piece i and the piece behind it touch when their StartTimes differ by exactly
  // this much.
  int64_t TouchingDistance(int i) const;
  // How far apart pieces i and i + 1 are beyond touching: above 0 a gap, below 0 an overlap.
  int64_t Gap(int i) const;
  // Places piece i exactly touching the piece behind it.
  void SetTouching(int i);

  // CountPiecePath: the leading piece's path time less every gap in the chain; 0 when empty.
  int32_t CountPiecePath(int32_t now) const;
  // half_span of a picture of this extent (CountTimePlus).
  int32_t HalfSpanOf(int32_t extent) const;
  // The path's screen point at a path time.
  fx::Vector3 PathPoint(int32_t path_time) const;
  // Moves the piece's picture to its place on the path at `now`.
  void PlacePiece(Piece& piece, int32_t now) const;
};

using Belts = std::vector<Belt>;

}  // namespace sw::gameplay
