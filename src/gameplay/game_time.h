// Game times are 32-bit signed milliseconds. Level files can hold any speed or length, so every
// sum of times is held to the 32-bit range instead of wrapping.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace sw::gameplay {

inline int32_t ClampTime(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

inline int32_t AddTime(int32_t time, int64_t delta) {
  return ClampTime(int64_t{time} + delta);
}

// Rounds halves to even, as the game's rounding does everywhere; NaN gives 0.
inline int32_t RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace sw::gameplay
