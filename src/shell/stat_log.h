// Lines of "Stat.log".
#pragma once

#include <cstdint>
#include <string>

namespace sw::shell {

struct LevelStat {
  std::string player_name;
  int level = 0;
  uint32_t elapsed_ms = 0;
  double speed_multiplier = 1;
  int game_mode = 2;
  bool finished = false;  // false: the level was lost
  int level_score = 0;    // score won in the level, for a finished level
};

std::string LevelStatLine(const LevelStat& stat);
std::string LastDefenceRingLine(const std::string& player_name, int action_level,
                                double speed_multiplier);

}  // namespace sw::shell
