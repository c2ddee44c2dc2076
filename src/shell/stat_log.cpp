/*
 * Formats the lines of the statistics log: a level won or lost with its time and speed multiplier,
 * and the use of the last Defence Ring.
 */
#include "shell/stat_log.h"

#include "shell/game_state.h"
#include "shell/number_format.h"

namespace sw::shell {

// The time splits into whole minutes and leftover seconds: 125000 ms gives " in 2 min. 5 sec.".
// Any mode other than kStrategicGame reads as Action mode.
std::string LevelStatLine(const LevelStat& stat) {
  const std::string time = " in " + std::to_string(stat.elapsed_ms / 60000) + " min. " +
                           std::to_string((stat.elapsed_ms / 1000) % 60) + " sec.";
  const std::string tail = " MultSpeed=" + FormatGeneral3(stat.speed_multiplier) +
                           (stat.game_mode != kStrategicGame ? " Action mode" : " Strategic mode");
  if (!stat.finished) {
    return "Player " + stat.player_name + " lose level " + std::to_string(stat.level) + time + tail;
  }
  return "Player " + stat.player_name + " have finished level " + std::to_string(stat.level) +
         time + " Score in level " + std::to_string(stat.level_score) + tail;
}

std::string LastDefenceRingLine(const std::string& player_name, int action_level,
                                double speed_multiplier) {
  return "Player " + player_name + " have used last Defence Ring in " +
         std::to_string(action_level) + " level. " +
         " MultSpeed=" + FormatGeneral3(speed_multiplier);
}

}  // namespace sw::shell
