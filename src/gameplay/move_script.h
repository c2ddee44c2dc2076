// Flights across the screen are path scripts; the rules write them, the effects follow them.
#pragma once

#include <cstdint>
#include <string>

namespace sw::gameplay {

// The path script of a straight flight in `seconds`.
std::string MoveScript(int32_t x0, int32_t y0, int32_t x1, int32_t y1, double seconds);

}  // namespace sw::gameplay
