// The tuning values of the whole game, read once from GameParams.xml beside the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sw::gameplay {

struct GamePlayParams {
  int32_t BornPeriod = 0;     // extra path time between two neighbouring pieces
  int32_t PlusTile = 0;       // path time a piece ahead of a gap creeps forward per tick
  int32_t DownComboTime = 0;  // ms after which the combo meter falls by one
  // Acceleration and BallBonus are kept as read; no rule uses them.
  int32_t AccelerationMax = 0;
  int32_t AccelerationStep = 0;
  int32_t AccelerationSparkleTime = 0;
  int32_t AccelerationSparkleMax = 0;
  int32_t BallCheckBornTime = 0;
  double BallBornProb = 0.0;
  // Bounds and steps of the player's speed multiplier.
  double MultSpeedMin = 0.0;
  double MultSpeedMax = 0.0;
  double MultSpeedInc = 0.0;
  double MultSpeedDec = 0.0;
};

// Reads the file; a file that does not exist leaves every value 0. Fails with GameDataError
// naming the file when it cannot be unscrambled, has no tag, or holds a malformed strict
// integer.
GamePlayParams LoadGameParams(const std::filesystem::path& path);
// The same from the file's bytes; `name` names it in errors.
GamePlayParams ReadGameParams(std::string_view bytes, std::string_view name);

}  // namespace sw::gameplay
