/*
 * Small helpers for reading effect tags. One looks up an attribute and returns a pointer to its
 * value or null. One requires an attribute and throws the caller's message when it is absent. One
 * parses a Dim value and accepts only 1 to 3.
 */
#include "engine/fx/tag_reading.h"

#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"

namespace sw::fx {

const std::string* FindAttributeValue(const core::XmlTag& tag, std::string_view name) {
  const core::XmlAttribute* attribute = tag.FindAttribute(name);
  return attribute != nullptr ? &attribute->Value() : nullptr;
}

const std::string& RequiredAttribute(const core::XmlTag& tag, std::string_view name,
                                     const std::string& missing) {
  const std::string* value = FindAttributeValue(tag, name);
  if (value == nullptr) throw EffectError(missing);
  return *value;
}

int ReadDim(std::string_view text, std::string_view owner) {
  const int dim = StrToInt(text);
  // 0, 4 or a negative value fails, and the message starts with `owner`.
  if (dim < 1 || dim > 3) {
    throw EffectError(std::string(owner) + " tag \"Dim\" attribute value " + Quoted(text) +
                      " is invalid");
  }
  return dim;
}

}  // namespace sw::fx
