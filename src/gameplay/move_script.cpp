/*
 * Builds the path script for a straight, linear flight from (x0,y0) to (x1,y1) over `seconds`,
 * which stops when it arrives.
 */
#include "gameplay/move_script.h"

#include <cstdio>

namespace sw::gameplay {

std::string MoveScript(int32_t x0, int32_t y0, int32_t x1, int32_t y1, double seconds) {
  char timing[32];
  // %g prints the shortest form, so (10,20,30,40,0.5) gives "Set Linear; Set Timing 0.5; Path
  // (10,20) (30,40); Ending Stop;", and 2.0 seconds prints as "2".
  std::snprintf(timing, sizeof timing, "%g", seconds);
  return "Set Linear; Set Timing " + std::string(timing) + "; Path (" + std::to_string(x0) + "," +
         std::to_string(y0) + ") (" + std::to_string(x1) + "," + std::to_string(y1) +
         "); Ending Stop;";
}

}  // namespace sw::gameplay
