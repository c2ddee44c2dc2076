// A game with hand-built belts: a straight path of 0.1 pixel per ms of path time, so a piece of
// 50 x 50 pixels spans 2 x 250 ms; pieces are placed by start_time directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/piece_types.h"
#include "gameplay_fakes.h"

namespace sw::gameplay::testing {

// 1000 pixels along y = 300: 10000 ms of path time.
inline constexpr const char* kStraightPath =
    "Set Linear; Set Timing +0.1; Path (0,300) (1000,300); Ending Stop;";

inline PieceType MakeType(std::string name, int colours) {
  PieceType type;
  type.name = std::move(name);
  type.piece_count = 3;
  type.color_count = static_cast<uint8_t>(colours);
  return type;
}

inline Belt MakeBelt(const char* script = kStraightPath, double speed = 0.5,
                     int32_t born_period = 20) {
  Belt belt;
  belt.SetPath(script);
  belt.speed = speed;
  belt.base_speed = speed;
  belt.born_period = born_period;
  return belt;
}

class GamePlayTest : public ::testing::Test {
 protected:
  GamePlayTest() {
    types_.push_back(MakeType("Ring", 3));
    types_.push_back(MakeType("Star", 2));
    params_.born_period = 20;
    params_.plus_tile = 5;
    params_.down_combo_time = 300;
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    Level().complete_piece_count = 20;
    Level().level_pieces = {{0, 0}, {0, 1}, {1, 0}};
  }

  LevelRecord& Level() { return play_->Level(); }
  PlayState& State() { return play_->State(); }
  Belt& BeltAt(int b = 0) { return Level().belts[b]; }
  Piece& PieceOn(int b, int i) { return Level().belts[b].pieces[i]; }

  int AddBelt(const char* script = kStraightPath, double speed = 0.5) {
    Level().belts.push_back(MakeBelt(script, speed, params_.born_period));
    return static_cast<int>(Level().belts.size()) - 1;
  }

  // A 50 x 50 piece (half_span 250) with its picture name, placed on the path at `now`.
  Piece& AddPiece(int belt, LayerSet layers, int32_t start, int colour = 0, int type = 0) {
    Piece piece;
    piece.type = type;
    piece.colour = static_cast<uint8_t>(colour);
    piece.layers = layers;
    piece.start_time = start;
    piece.width = 50;
    piece.height = 50;
    piece.half_span = 250;
    piece.picture = MakePieceSurfaceName(types_[type], piece);
    BeltAt(belt).pieces.push_back(piece);
    BeltAt(belt).PlacePiece(BeltAt(belt).pieces.back(), now_);
    return BeltAt(belt).pieces.back();
  }

  // The start_time at which a piece touches the one ahead of it (both half_span 250).
  int32_t Behind(int32_t start) const { return start + 250 + 250 + params_.born_period; }

  void Tick(int32_t elapsed, int32_t mouse_x = -500, int32_t mouse_y = -500) {
    now_ += elapsed;
    TickInput input;
    input.now = now_;
    input.elapsed = elapsed;
    input.mouse_x = mouse_x;
    input.mouse_y = mouse_y;
    play_->TickGamePlayTimer(input);
  }

  PieceTypes types_;
  GamePlayParams params_;
  core::RandomGenerator random_{12345};
  FakePictures pictures_;
  RecordingEvents events_;
  std::unique_ptr<GamePlay> play_;
  int32_t now_ = 100000;
};

}  // namespace sw::gameplay::testing
