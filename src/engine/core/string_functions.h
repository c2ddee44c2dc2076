// Words, values and numbers out of texts, shared by the game and the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sw::core {

// What GetWord gives when the text has fewer words than asked for.
inline constexpr std::string_view kNoWord = "%&";

// The n-th word (from 1), words being separated by blanks or tabs; kNoWord when there is none.
std::string GetWord(std::string_view text, int n);
int WordCount(std::string_view text);

// The text between the first opening marker and the first closing marker of the whole text;
// empty when either is missing or the closing one comes first.
std::string TextBetween(std::string_view text, std::string_view open, std::string_view close);

// The value of name="value" in the text; empty when name=" is not there or never closed.
std::string AttributeValue(std::string_view text, std::string_view name);

// The decimal number the text starts with after blanks, clamped to 32 bits; 0 when there is
// none.
int32_t StrToIntLoose(std::string_view text);

// The decimal number ("." as decimal point) that the text, trimmed, wholly is; 0 otherwise.
double StrToFloatZero(std::string_view text);

std::string BoolText(bool value);

// Lower case for 'A'..'Z' only, as names are compared; other bytes stay as they are.
std::string AsciiLower(std::string_view text);

}  // namespace sw::core
