/*
 * Turns effect-file text into numbers and vectors without depending on the locale. StrToFloat
 * first checks the text's shape with IsDecimalNumber, then converts it with std::from_chars, which
 * always uses "." as the decimal point. Integers go straight to from_chars, and StrToVect passes
 * each comma-separated piece to StrToFloat. Every failure throws an EffectError whose message
 * quotes the text.
 */
#include "engine/fx/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/fx/fx_error.h"

namespace sw::fx {

namespace {

bool IsBlank(char ch) {
  // Every byte up to the space, tabs and newlines included, is a blank; the unsigned cast keeps
  // bytes above 127 from counting as blanks.
  return static_cast<unsigned char>(ch) <= ' ';
}
bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// Digits with at most one point and at least one digit, then an optional exponent: the only
// shapes a number may take (no "inf", no "nan", no hexadecimal).
bool IsDecimalNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // ".5" and "5." pass, but "." alone or a bare sign has no digit and fails.
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent needs digits after it, so "1e" and "1e+" fail.
    if (i == text.size()) return false;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  return i == text.size();
}

// from_chars takes no leading "+", and must not see a second sign after it.
std::string_view WithoutPlus(std::string_view text) {
  // The "+" is dropped only before a digit, so "+-3" keeps it and from_chars rejects the text.
  return text.size() > 1 && text[0] == '+' && IsDigit(text[1]) ? text.substr(1) : text;
}

// Appended piece by piece: g++ 12 takes a literal + std::string chain here for overlapping
// copies and warns.
std::string Enclosed(char mark, std::string_view text, std::string_view after = {}) {
  std::string enclosed(1, mark);
  enclosed += text;
  enclosed += mark;
  enclosed += after;
  return enclosed;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Quoted(std::string_view text) {
  return Enclosed('"', text);
}

double StrToFloat(std::string_view text) {
  const std::string_view number = TrimBlanks(text);
  if (IsDecimalNumber(number)) {
    const std::string_view digits = WithoutPlus(number);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reports values it cannot hold: "1e999" passes the shape check and is still
    // rejected here.
    if (error == std::errc() && end == digits.data() + digits.size()) return value;
  }
  // The message quotes the text as given, blanks included.
  throw EffectError(Enclosed('\'', text, " is not a valid floating point value"));
}

std::optional<int32_t> ParseInt(std::string_view text) {
  const std::string_view number = WithoutPlus(TrimBlanks(text));
  int32_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Text after the digits ("12px") or a value outside int32 ("3000000000") gives nothing.
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return value;
}

int32_t StrToInt(std::string_view text) {
  const std::optional<int32_t> value = ParseInt(text);
  if (!value) throw EffectError(Enclosed('\'', text, " is not a valid integer value"));
  return *value;
}

Vector3 StrToVect(std::string_view text) {
  std::string_view inner = TrimBlanks(text);
  if (!inner.empty() && inner.front() == '(') inner.remove_prefix(1);
  if (!inner.empty() && inner.back() == ')') inner.remove_suffix(1);
  Vector3 result;
  int count = 0;
  // A blank text, or "()", leaves count at 0 and fails.
  if (!TrimBlanks(inner).empty()) {
    // Up to four pieces are counted so that a fourth is noticed: "1,2,3,4" reaches count 4 and
    // fails, and its fourth piece is never parsed.
    while (count < 4) {
      const size_t comma = inner.find(',');
      if (count < 3) result[count] = static_cast<float>(StrToFloat(inner.substr(0, comma)));
      ++count;
      if (comma == std::string_view::npos) break;
      inner.remove_prefix(comma + 1);
    }
  }
  if (count < 1 || count > 3) {
    throw EffectError("[StrToVect]: " + Quoted(text) + " string-to-vector convertation failed");
  }
  return result;
}

uint32_t RoundToUint32(double value) {
  // Written as !(value > 0) so that NaN gives 0 along with zero and negative values.
  if (!(value > 0.0)) return 0;
  // Large values are capped before the cast, which could not hold them: 5e9 gives 4294967295.
  if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max())) {
    return std::numeric_limits<uint32_t>::max();
  }
  // nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<uint32_t>(std::nearbyint(value));
}

}  // namespace sw::fx
