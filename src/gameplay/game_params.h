// The tuning values of the whole game, read once from GameParams.xml beside the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sw::gameplay {

struct GamePlayParams {
  int32_t born_period = 0;      // extra path time between two neighbouring pieces
  int32_t plus_tile = 0;        // path time a piece ahead of a gap creeps forward per tick
  int32_t down_combo_time = 0;  // ms after which the combo meter falls by one
  // Acceleration and BallBonus are kept as read; no rule uses them.
  int32_t acceleration_max = 0;
  int32_t acceleration_step = 0;
  int32_t acceleration_sparkle_time = 0;
  int32_t acceleration_sparkle_max = 0;
  int32_t ball_check_born_time = 0;
  double ball_born_prob = 0.0;
  // Bounds and steps of the player's speed multiplier.
  double mult_speed_min = 0.0;
  double mult_speed_max = 0.0;
  double mult_speed_inc = 0.0;
  double mult_speed_dec = 0.0;
};

// Reads the file; a file that does not exist leaves every value 0. Fails with GameDataError
// naming the file when it cannot be unscrambled, has no tag, or holds a malformed strict
// integer.
GamePlayParams LoadGameParams(const std::filesystem::path& path);
// The same from the file's bytes; `name` names it in errors.
GamePlayParams ReadGameParams(std::string_view bytes, std::string_view name);

}  // namespace sw::gameplay
