// A piece (TFish) riding a belt. Its place on the path is a time: it stood at the path start at
// StartTime, so at clock t it is PathTime = t - StartTime along the path.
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

// An effect the piece shows: which effect file, drawn with which picture, from when. Drawing
// runs it and frees it once it has finished.
struct PieceEffect {
  std::string File;
  std::string Picture;  // the picture its particles are drawn with; empty: their own
  int32_t Start = 0;
};

struct TFish {
  double X = -1000.0;  // top-left corner of the picture on the screen
  double Y = -1000.0;
  int32_t Type = 0;
  std::string Picture;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t Colour = 0;  // colour slot, 0-based
  uint8_t BonusKind = bkNone;
  LayerSet Layers = 0;
  LayerSet NewLayers = 0;    // the layers once the running insertion ends
  int32_t InsertUntil = -1;  // end of the running insertion; -1 or 0: none
  // The inserted piece in flight: its centre, half size, picture, colour and ghost flag.
  int32_t FlyX = 0;
  int32_t FlyY = 0;
  int32_t InsertedHalfWidth = 0;
  int32_t InsertedHalfHeight = 0;
  std::string InsertedPicture;
  uint8_t InsertedColour = 0;
  bool InsertedGhost = false;
  int32_t DyingUntil = -1;                      // when the piece leaves its belt; -1: alive
  std::optional<PieceEffect> CompletionEffect;  // insertion, completion or shot
  std::optional<PieceEffect> BonusEffect;       // shows the bonus kind
  bool Ghost = false;                           // matches every colour
  int32_t StartTime = 0;
  int32_t HalfSpan = 0;  // half the piece's extent along the path, in ms of path time
  int32_t EffectEnd = 0;
  int32_t ShotHitTime = 0;
  bool Marked = false;            // member of a completed group of two or more
  uint8_t CarriedBonus = bkNone;  // bonus kind of the piece inserted into this one

  bool IsDying() const { return DyingUntil >= 1; }
  bool IsBall() const { return BonusKind == bkBallWaiting || BonusKind == bkBallRunning; }
  int32_t PathTime(int32_t now) const { return ClampTime(int64_t{now} - StartTime); }
  // Centre of the picture, as the hit test and the flying pieces use it.
  double CentreX() const { return X + Width / 2; }
  double CentreY() const { return Y + Height / 2; }
};

using TFishkas = std::vector<TFish>;

}  // namespace sw::gameplay
