/*
 * Formats doubles for log lines with three significant digits.
 */
#include "shell/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sw::shell {

namespace {

std::string StripZeros(std::string digits) {
  // Only text with a point has trailing zeros to strip; "100" must stay whole.
  if (digits.find('.') == std::string::npos) return digits;
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits;
}

}  // namespace

std::string FormatGeneral3(double value) {
  if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : std::to_string(value);
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.2e", value);  // rounds to 3 digits first
  const char* e = std::strchr(scientific, 'e');
  const int exponent = std::atoi(e + 1);
  // Example: 12.345 gives exponent 1 and one decimal, "12.3"; 1234 gives exponent 3 and "1.23E3";
  // 0.5 gives "0.500", stripped to "0.5".
  if (exponent < 3 && std::fabs(value) >= 0.00001) {
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", exponent >= 2 ? 0 : 2 - exponent, value);
    return StripZeros(fixed);
  }
  return StripZeros(std::string(scientific, static_cast<size_t>(e - scientific))) + "E" +
         std::to_string(exponent);
}

}  // namespace sw::shell
