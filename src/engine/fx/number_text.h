// Numbers and vectors as effect files and path scripts write them: "." is always the decimal
// separator, whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fx/vector3.h"

namespace sw::fx {

// Blanks and control characters cut from both ends.
std::string_view TrimBlanks(std::string_view text);

// The text between double-quote characters, as the error texts show names.
std::string Quoted(std::string_view text);

// A whole decimal number (sign, digits, point, exponent), blanks around it allowed; anything
// else fails with "'TEXT' is not a valid floating point value".
double StrToFloat(std::string_view text);

// A whole decimal integer in the 32-bit range, or nothing.
std::optional<int32_t> ParseInt(std::string_view text);

// A whole decimal integer in the 32-bit range; anything else fails with
// "'TEXT' is not a valid integer value".
int32_t StrToInt(std::string_view text);

// One to three comma-separated numbers, optionally in parentheses.
Vector3 StrToVect(std::string_view text);

// round(value), held to the 32-bit unsigned range (NaN and negatives give 0). Rounding is to
// even on halves, as everywhere in the engine.
uint32_t RoundToUint32(double value);

// Seconds as files write them, to whole milliseconds.
inline uint32_t SecondsToMs(double seconds) {
  return RoundToUint32(seconds * 1000.0);
}

}  // namespace sw::fx
