// A belt (TFishkaLenta): a path across the screen and the chain of pieces riding it, index 0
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
std::unique_ptr<fx::TKepPiecewiseFunc> CompileBeltPath(const std::string& script);

struct TFishkaLenta {
  std::unique_ptr<fx::TKepPiecewiseFunc> Path;  // screen point (x, y) per ms of path time
  TFishkas Fishkas;
  double Speed = 0.0;  // BaseSpeed times the player's speed multiplier
  double BaseSpeed = 0.0;
  double RunSpeed = 0.0;     // speed applied this tick; kHalted for a full strategic belt
  int32_t PathLength = 0;    // pixels
  int32_t PathDuration = 0;  // ms of path time from start to end
  int32_t BornPeriod = 0;    // extra path time between neighbouring pieces
  std::string PathScript;
  int32_t GraceUntil = 0;  // the leading piece is not lost at the path end before this
  int32_t Scroll = 0;
  int32_t PrevScroll = 0;
  int32_t MinN = 5;  // kept from the level file; no rule reads it
  int32_t LastStep = 0;
  int32_t BornBallEvery = 50;

  // Compiles the script into Path and sets PathScript, PathLength and PathDuration from it.
  void SetPath(std::string script);
  int32_t BallCounter = 0;
  int32_t BornDragonEvery = 50000;
  int32_t DragonCounter = 0;
  int32_t NextAlert = 0;

  static constexpr double kHalted = -1.0;

  int Count() const { return static_cast<int>(Fishkas.size()); }
  bool Empty() const { return Fishkas.empty(); }

  // Spacing: piece i and the piece behind it touch when their StartTimes differ by exactly
  // this much.
  int64_t TouchingDistance(int i) const;
  // How far apart pieces i and i + 1 are beyond touching: above 0 a gap, below 0 an overlap.
  int64_t Gap(int i) const;
  // Places piece i exactly touching the piece behind it.
  void SetTouching(int i);

  // CountFishPath: the leading piece's path time less every gap in the chain; 0 when empty.
  int32_t CountFishPath(int32_t now) const;
  // HalfSpan of a picture of this extent (CountTimePlus).
  int32_t HalfSpanOf(int32_t extent) const;
  // The path's screen point at a path time.
  fx::Vector3 PathPoint(int32_t path_time) const;
  // Moves the piece's picture to its place on the path at `now`.
  void PlacePiece(TFish& piece, int32_t now) const;
};

using TFishkaLentas = std::vector<TFishkaLenta>;

}  // namespace sw::gameplay
