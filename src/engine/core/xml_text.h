// Text helpers of the XML reader, shared with other modules that pick apart texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sw::core {

// Drops blanks and control characters (every byte up to 32) at both ends.
std::string_view Trim(std::string_view s);

// One-based position of the first `sub` in `s` at or after the one-based `start` (0 counts as
// 1); 0 when there is none, when either text is empty or when `sub` cannot fit.
std::size_t PosFrom(std::string_view sub, std::string_view s, std::size_t start);

// The text after the first `open` at or after `start` up to the next `close` found from the
// position of `open` plus one; empty when either is missing.
std::string ExtractBetween(std::string_view s, std::string_view open, std::string_view close,
                           std::size_t start);

// Every CR LF pair becomes one blank, then every tab becomes one blank.
std::string SpaceOutBreaks(std::string_view s);
void AppendSpacedOutBreaks(std::string& out, std::string_view s);

// The five entities of element text. Attribute values never pass through these.
std::string EscapeEntities(std::string_view s);
void AppendEscapedEntities(std::string& out, std::string_view s);
std::string UnescapeEntities(std::string_view s);

}  // namespace sw::core
