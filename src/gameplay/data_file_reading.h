// What the readers of the game's data files share: unscrambling, parsing, and the two ways of
// reading numbers. Lenient numbers give 0 for anything malformed; strict ones refuse it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/xml_parser.h"
#include "engine/core/xml_tag.h"

namespace sw::gameplay {

// The bytes as they are when they pass the plain-text test, otherwise unscrambled with the data
// key (which may still not be plain text).
std::string PlainOrUnscrambled(std::string_view bytes);

// Parses the text; a document without a single tag fails with `name` followed directly by
// "XML file does not has tags!".
std::unique_ptr<core::XmlParser> ParseDataFile(std::string_view text, std::string_view name);

// The first top-level tag when it has that name; none otherwise.
const core::XmlTag* RootTag(const core::XmlParser& document, std::string_view name);

// A strict integer: a malformed text fails with "'TEXT' is not a valid integer value".
int32_t StrictInt(std::string_view text);

// The attribute's text; a missing one fails with "<Tag> tag has no "Name" attribute".
const std::string& RequiredAttribute(const core::XmlTag& tag, std::string_view name);
// The attribute's text, or nothing.
std::optional<std::string> OptionalAttribute(const core::XmlTag& tag, std::string_view name);

int32_t LenientInt(std::string_view text);
double LenientFloat(std::string_view text);

}  // namespace sw::gameplay
