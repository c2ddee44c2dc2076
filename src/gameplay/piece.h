// A piece riding a belt. Its place on the path is a time: it stood at the path start at
// start_time, so at clock t it is PathTime = t - start_time along the path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/game_time.h"

namespace sw::gameplay {

enum BonusKindValue : uint8_t {
  bkNone = 0,
  bkBomb = 1,
  bkColorBomb = 2,
  bkBallWaiting = 3,  // a ball waiting to become the leading piece
  bkDragon = 4,
  bkBallRunning = 5,  // a ball running out along the path
};

// The layers of a piece as bits: layer k is bit k - 1, so the value is also the mask of the
// piece's picture name.
using LayerSet = uint8_t;

inline constexpr LayerSet LayerBit(int layer) {
  return static_cast<LayerSet>(1u << (layer - 1));
}

// All layers of a type of `piece_count` layers.
inline constexpr LayerSet FullLayers(int piece_count) {
  return static_cast<LayerSet>((1u << piece_count) - 1u);
}

// The smallest extent a piece takes along its path, in pixels, however small its picture.
inline constexpr int32_t kMinPieceExtent = 47;

// An effect the piece shows: which effect file, drawn with which picture, from when. Drawing
// runs it and frees it once it has finished.
struct PieceEffect {
  std::string file;
  std::string picture;  // the picture its particles are drawn with; empty: their own
  int32_t start = 0;
};

struct Piece {
  double x = -1000.0;  // top-left corner of the picture on the screen
  double y = -1000.0;
  int32_t type = 0;
  std::string picture;
  int32_t width = 0;
  int32_t height = 0;
  uint8_t colour = 0;  // colour slot, 0-based
  uint8_t bonus_kind = bkNone;
  LayerSet layers = 0;
  LayerSet new_layers = 0;    // the layers once the running insertion ends
  int32_t insert_until = -1;  // end of the running insertion; -1 or 0: none
  // The inserted piece in flight: its centre, half size, picture, colour and ghost flag.
  int32_t fly_x = 0;
  int32_t fly_y = 0;
  int32_t inserted_half_width = 0;
  int32_t inserted_half_height = 0;
  std::string inserted_picture;
  uint8_t inserted_colour = 0;
  bool inserted_ghost = false;
  int32_t dying_until = -1;                      // when the piece leaves its belt; -1: alive
  std::optional<PieceEffect> completion_effect;  // insertion, completion or shot
  std::optional<PieceEffect> bonus_effect;       // shows the bonus kind
  bool ghost = false;                            // matches every colour
  int32_t start_time = 0;
  int32_t half_span = 0;  // half the piece's extent along the path, in ms of path time
  int32_t effect_end = 0;
  int32_t shot_hit_time = 0;
  bool marked = false;             // member of a completed group of two or more
  uint8_t carried_bonus = bkNone;  // bonus kind of the piece inserted into this one

  bool IsDying() const { return dying_until >= 1; }
  bool IsBall() const { return bonus_kind == bkBallWaiting || bonus_kind == bkBallRunning; }
  int32_t PathTime(int32_t now) const { return ClampTime(int64_t{now} - start_time); }
  // Centre of the picture, as the hit test and the flying pieces use it.
  double CentreX() const { return x + width / 2; }
  double CentreY() const { return y + height / 2; }
};

using Pieces = std::vector<Piece>;

}  // namespace sw::gameplay
