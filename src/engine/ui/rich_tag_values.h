// The values inside rich-caption tags. Each gives none for a text that does not fit, and the
// tag is then ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/ui/label.h"

namespace sw::ui {

// "$" and hexadecimal digits, or a decimal number as the Color property takes; red is the low
// byte.
std::optional<uint32_t> ParseTagColour(std::u16string_view text);
// Pixels from 0 to a million, in decimal.
std::optional<int32_t> ParseTagAmount(std::u16string_view text);
// "Left", "Center", "Right" or "Justify".
std::optional<TextAlignment> TagAlignment(std::u16string_view name);

}  // namespace sw::ui
