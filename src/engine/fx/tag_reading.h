// What the loaders of functions, morphs and effects share when they read their tags.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/xml_tag.h"

namespace sw::fx {

// The attribute's value, or none.
const std::string* FindAttributeValue(const core::XmlTag& tag, std::string_view name);

// The attribute's value; without the attribute, fails with `missing`.
const std::string& RequiredAttribute(const core::XmlTag& tag, std::string_view name,
                                     const std::string& missing);

// A "Dim" value: 1, 2 or 3. `owner` opens the message, e.g. "[CreateMorphByTag]: <Morph>".
int ReadDim(std::string_view text, std::string_view owner);

}  // namespace sw::fx
