/*
 * Reads the values inside rich-caption tags. Each parser first narrows the UTF-16 text to ASCII,
 * then ParseWhole requires the whole string to be one number within a range, so a stray character,
 * a sign where none fits, or an overflow gives none.
 */
#include "engine/ui/rich_tag_values.h"

#include <charconv>
#include <string>

namespace sw::ui {
namespace {

constexpr int64_t kLargestAmount = 1'000'000;

std::optional<std::string> Ascii(std::u16string_view text) {
  std::string ascii;
  for (const char16_t c : text) {
    // One non-ASCII character fails the whole text, so digits from other scripts never reach
    // std::from_chars.
    if (c > 127) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  return ascii;
}

// The whole text as a number within [low, high].
template <class Number>
std::optional<Number> ParseWhole(std::string_view text, int base, Number low, Number high) {
  Number value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, base);
  // std::from_chars takes no leading blank or plus sign, and end != last rejects trailing
  // characters, as in "12px"; an out-of-range value sets error instead of wrapping.
  if (text.empty() || error != std::errc() || end != last || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<uint32_t> ParseTagColour(std::u16string_view text) {
  const std::optional<std::string> ascii = Ascii(text);
  if (!ascii) return std::nullopt;
  const std::string_view digits = *ascii;
  if (digits.starts_with('$')) {
    // Unsigned, so that no sign slips in after the "$".
    return ParseWhole<uint32_t>(digits.substr(1), 16, 0, UINT32_MAX);
  }
  // Negative decimals keep their 32-bit pattern: "-1" gives 0xFFFFFFFF, while "4294967296" lies
  // above the range and fails.
  const std::optional<int64_t> value = ParseWhole<int64_t>(digits, 10, INT32_MIN, UINT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

std::optional<int32_t> ParseTagAmount(std::u16string_view text) {
  const std::optional<std::string> ascii = Ascii(text);
  if (!ascii) return std::nullopt;
  const std::optional<int64_t> value = ParseWhole<int64_t>(*ascii, 10, 0, kLargestAmount);
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::optional<TextAlignment> TagAlignment(std::u16string_view name) {
  if (name == u"Left") return TextAlignment::kLeft;
  if (name == u"Center") return TextAlignment::kCenter;
  if (name == u"Right") return TextAlignment::kRight;
  if (name == u"Justify") return TextAlignment::kJustify;
  return std::nullopt;
}

}  // namespace sw::ui
