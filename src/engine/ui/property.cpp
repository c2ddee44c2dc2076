/*
 * Turns property texts into values and back, and finds a class's properties by name in any ASCII
 * letter case. Whole numbers are read in 64 bits and checked against the target's range, so each
 * parser reports either a bad text or a value out of range. A PropertyTable copies its base
 * table's map and adds its own properties over it.
 */
#include "engine/ui/property.h"

#include <charconv>

#include "engine/core/string_functions.h"
#include "engine/ui/ui_error.h"

namespace sw::ui {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int64_t ParseWhole(std::string_view text, int64_t low, int64_t high) {
  std::string_view digits = TrimBlanks(text);
  // One leading plus is dropped, since from_chars accepts a minus but not a plus.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error == std::errc::invalid_argument ||
      end != digits.data() + digits.size()) {
    throw UiError("'" + std::string(text) + "' is not a valid integer value");
  }
  // A number too large even for 64 bits is also reported as out of range. For example, "300" read
  // as a byte gives the range 0 to 255 in the message.
  if (error != std::errc() || value < low || value > high) {
    throw UiError("'" + std::string(text) + "' is out of range (" + std::to_string(low) + " to " +
                  std::to_string(high) + ")");
  }
  return value;
}

constexpr int64_t kLargestCoordinate = 1'000'000;

// Property names are short; a longer name cannot be one of them.
constexpr size_t kLongestPropertyName = 64;

}  // namespace

int32_t ParseInteger(std::string_view text) {
  return static_cast<int32_t>(ParseWhole(text, INT32_MIN, INT32_MAX));
}

int32_t ParseCoordinate(std::string_view text) {
  return static_cast<int32_t>(ParseWhole(text, -kLargestCoordinate, kLargestCoordinate));
}

uint8_t ParseByte(std::string_view text) {
  return static_cast<uint8_t>(ParseWhole(text, 0, 255));
}

bool ParseBoolean(std::string_view text) {
  const std::string lower = core::AsciiLower(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw UiError("Invalid property element");
}

// Enumeration names match exactly, letter case included. The result is the index in names.
int ParseEnumeration(std::string_view text, std::span<const std::string_view> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return static_cast<int>(i);
  }
  throw UiError("Invalid property element");
}

std::string BooleanText(bool value) {
  return value ? "True" : "False";
}

PropertyTable::PropertyTable(const PropertyTable* base, std::vector<Property> own)
    : own_(std::move(own)) {
  if (base != nullptr) by_lower_name_ = base->by_lower_name_;
  for (const Property& property : own_) {
    // A property whose lower-case name matches one of the base's replaces it in this table.
    by_lower_name_[core::AsciiLower(property.name)] = &property;
  }
}

const Property* PropertyTable::Find(std::string_view name) const {
  // The name is lowered into a stack buffer, so a lookup allocates no string.
  if (name.size() > kLongestPropertyName) return nullptr;
  char lower[kLongestPropertyName];
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const auto found = by_lower_name_.find(std::string_view(lower, name.size()));
  return found == by_lower_name_.end() ? nullptr : found->second;
}

}  // namespace sw::ui
