// A game with hand-built belts: a straight path of 0.1 pixel per ms of path time, so a piece of
// 50 x 50 pixels spans 2 x 250 ms; pieces are placed by StartTime directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/random.h"
#include "gameplay/fishka_types.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay_fakes.h"

namespace sw::gameplay::testing {

// 1000 pixels along y = 300: 10000 ms of path time.
inline constexpr const char* kStraightPath =
    "Set Linear; Set Timing +0.1; Path (0,300) (1000,300); Ending Stop;";

inline TFishkaType MakeType(std::string name, int colours) {
  TFishkaType type;
  type.Name = std::move(name);
  type.PieceCount = 3;
  type.ColorCount = static_cast<uint8_t>(colours);
  return type;
}

inline TFishkaLenta MakeBelt(const char* script = kStraightPath, double speed = 0.5,
                             int32_t born_period = 20) {
  TFishkaLenta belt;
  belt.SetPath(script);
  belt.Speed = speed;
  belt.BaseSpeed = speed;
  belt.BornPeriod = born_period;
  return belt;
}

class GamePlayTest : public ::testing::Test {
 protected:
  GamePlayTest() {
    types_.push_back(MakeType("Ring", 3));
    types_.push_back(MakeType("Star", 2));
    params_.BornPeriod = 20;
    params_.PlusTile = 5;
    params_.DownComboTime = 300;
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    Level().CompleteFishCount = 20;
    Level().LevelFishes = {{0, 0}, {0, 1}, {1, 0}};
  }

  TLevel& Level() { return play_->Level(); }
  PlayState& State() { return play_->State(); }
  TFishkaLenta& Belt(int b = 0) { return Level().Lentas[b]; }
  TFish& Piece(int b, int i) { return Level().Lentas[b].Fishkas[i]; }

  int AddBelt(const char* script = kStraightPath, double speed = 0.5) {
    Level().Lentas.push_back(MakeBelt(script, speed, params_.BornPeriod));
    return static_cast<int>(Level().Lentas.size()) - 1;
  }

  // A 50 x 50 piece (HalfSpan 250) with its picture name, placed on the path at `now`.
  TFish& AddPiece(int belt, LayerSet layers, int32_t start, int colour = 0, int type = 0) {
    TFish piece;
    piece.Type = type;
    piece.Colour = static_cast<uint8_t>(colour);
    piece.Layers = layers;
    piece.StartTime = start;
    piece.Width = 50;
    piece.Height = 50;
    piece.HalfSpan = 250;
    piece.Picture = MakeFishSurfName(types_[type], piece);
    Belt(belt).Fishkas.push_back(piece);
    Belt(belt).PlacePiece(Belt(belt).Fishkas.back(), now_);
    return Belt(belt).Fishkas.back();
  }

  // The StartTime at which a piece touches the one ahead of it (both HalfSpan 250).
  int32_t Behind(int32_t start) const { return start + 250 + 250 + params_.BornPeriod; }

  void Tick(int32_t elapsed, int32_t mouse_x = -500, int32_t mouse_y = -500) {
    now_ += elapsed;
    TickInput input;
    input.Now = now_;
    input.Elapsed = elapsed;
    input.MouseX = mouse_x;
    input.MouseY = mouse_y;
    play_->TickGamePlayTimer(input);
  }

  TFishkaTypes types_;
  GamePlayParams params_;
  ui::RandomGenerator random_{12345};
  FakePictures pictures_;
  RecordingEvents events_;
  std::unique_ptr<GamePlay> play_;
  int32_t now_ = 100000;
};

}  // namespace sw::gameplay::testing
