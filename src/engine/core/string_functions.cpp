/*
 * Text helpers that scan byte by byte with their own character tests, so results do not depend on
 * the C locale: only blank and tab separate words and only '0'..'9' count as digits.
 */
#include "engine/core/string_functions.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/xml_text.h"

namespace sw::core {

namespace {
bool IsWordSeparator(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view s, std::size_t position) {
  while (position < s.size() && IsDigit(s[position])) ++position;
  return position;
}

// Sign, digits with an optional "." and more digits (at least one digit in all), and an
// optional exponent.
bool IsDecimalNumber(std::string_view s) {
  std::size_t position = 0;
  if (position < s.size() && (s[position] == '+' || s[position] == '-')) ++position;
  const std::size_t integer_end = SkipDigits(s, position);
  std::size_t digits = integer_end - position;
  position = integer_end;
  if (position < s.size() && s[position] == '.') {
    const std::size_t fraction_end = SkipDigits(s, position + 1);
    digits += fraction_end - position - 1;
    position = fraction_end;
  }
  // Checked before the exponent, so "1.", ".5" and "-3e2" pass while ".", "+" and "e5" fail; an
  // exponent needs a digit, so "1e" fails too.
  if (digits == 0) return false;
  if (position < s.size() && (s[position] == 'e' || s[position] == 'E')) {
    ++position;
    if (position < s.size() && (s[position] == '+' || s[position] == '-')) ++position;
    const std::size_t exponent_end = SkipDigits(s, position);
    if (exponent_end == position) return false;
    position = exponent_end;
  }
  return position == s.size();
}
}  // namespace

std::string GetWord(std::string_view text, int n) {
  if (n < 1) return std::string(kNoWord);
  std::size_t position = 0;
  std::string_view word;
  // Each pass skips blanks and takes one word, keeping only the last: GetWord(" a\tbc d", 2)
  // passes over "a" and returns "bc".
  for (int i = 0; i < n; ++i) {
    while (position < text.size() && IsWordSeparator(text[position])) ++position;
    if (position >= text.size()) return std::string(kNoWord);
    const std::size_t start = position;
    while (position < text.size() && !IsWordSeparator(text[position])) ++position;
    word = text.substr(start, position - start);
  }
  return std::string(word);
}

int WordCount(std::string_view text) {
  int count = 0;
  bool in_word = false;
  for (const char c : text) {
    const bool separator = IsWordSeparator(c);
    // A word is counted where a non-separator follows a separator or the start: " a  b " gives 2.
    if (!separator && !in_word) ++count;
    in_word = !separator;
  }
  return count;
}

std::string TextBetween(std::string_view text, std::string_view open, std::string_view close) {
  // Both markers are searched from the start of the whole text, so in "</a><a>x</a>" the first
  // "</a>" comes before the opening one and the result is empty.
  const std::size_t open_at = text.find(open);
  const std::size_t close_at = text.find(close);
  if (open_at == std::string_view::npos || close_at == std::string_view::npos) return {};
  const std::size_t start = open_at + open.size();
  if (close_at < start) return {};
  return std::string(text.substr(start, close_at - start));
}

std::string AttributeValue(std::string_view text, std::string_view name) {
  const std::string marker = std::string(name) + "=\"";
  const std::size_t found = text.find(marker);
  if (found == std::string_view::npos) return {};
  const std::size_t start = found + marker.size();
  const std::size_t end = text.find('"', start);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(start, end - start));
}

int32_t StrToIntLoose(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size() && IsWordSeparator(text[position])) ++position;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; position < text.size() && IsDigit(text[position]); ++position) {
    // Clamping at 2^31 keeps the product from overflowing however many digits follow, and leaves
    // exactly the magnitude of the most negative int32.
    magnitude = std::min(magnitude * 10 + (text[position] - '0'), kLimit);
  }
  // Negative values may reach -2147483648 while positive ones stop at 2147483647: "-99999999999"
  // gives -2147483648, "  12ab" gives 12 and "abc" gives 0.
  const int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
  return static_cast<int32_t>(value);
}

double StrToFloatZero(std::string_view text) {
  std::string_view number = Trim(text);
  // The grammar check keeps out forms from_chars would otherwise accept, such as "inf" and "nan";
  // from_chars does not take a leading '+', hence its removal below.
  if (!IsDecimalNumber(number)) return 0;
  if (number.starts_with('+')) number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A value beyond the range of double makes from_chars report an error, so "1e999" gives 0.
  return error == std::errc() && end == number.data() + number.size() ? value : 0;
}

std::string BoolText(bool value) {
  return value ? "true" : "false";
}

std::string AsciiLower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace sw::core
