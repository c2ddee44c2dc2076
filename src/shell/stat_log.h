// Lines of "Stat.log" and "CurrentSurfaces.log".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

struct SurfaceRecord {
  std::string name;
  std::string file_name;
  int width = 0;
  int height = 0;
};

// One line per surface with its size at 4 bytes a pixel, then the total.
std::vector<std::string> CurrentSurfacesLines(const std::vector<SurfaceRecord>& surfaces);

}  // namespace sw::shell
