/*
 * Shared groundwork for the game's data-file readers: raw bytes become text (unscrambled unless
 * already plain), the text becomes an XML document, and tags and attributes are read from it.
 * Every failure is thrown as GameDataError, whose text names the value or tag at fault.
 */
#include "gameplay/data_file_reading.h"

#include "engine/core/string_functions.h"
#include "engine/data/scrambling.h"
#include "engine/fx/number_text.h"
#include "gameplay/data_error.h"

namespace sw::gameplay {

// Text that passes the plain-text test is copied unchanged; anything else goes through the data
// unscrambler.
std::string PlainOrUnscrambled(std::string_view bytes) {
  if (data::IsPlainText(bytes)) return std::string(bytes);
  return data::ScrambleStream(bytes);
}

// The document is checked before anyone reads it, so callers can rely on there being at least one
// tag.
std::unique_ptr<core::XmlParser> ParseDataFile(std::string_view text, std::string_view name) {
  auto document = std::make_unique<core::XmlParser>();
  document->LoadFromText(text);
  if (document->Tags().empty()) {
    // `name` is joined straight onto the message with no separator, so a caller wanting a space or
    // colon must include it in `name`.
    throw GameDataError(std::string(name) + "XML file does not has tags!");
  }
  return document;
}

// Only the first tag is looked at; a matching tag in a later position still gives null.
const core::XmlTag* RootTag(const core::XmlParser& document, std::string_view name) {
  const core::XmlTag* first = document.GetTag(0);
  return first != nullptr && first->Name() == name ? first : nullptr;
}

int32_t StrictInt(std::string_view text) {
  const std::optional<int32_t> value = fx::ParseInt(text);
  if (!value) throw GameDataError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

// The returned reference points into the tag, so it is valid only while the tag lives.
const std::string& RequiredAttribute(const core::XmlTag& tag, std::string_view name) {
  const core::XmlAttribute* attribute = tag.FindAttribute(name);
  if (attribute == nullptr) {
    throw GameDataError("<" + tag.Name() + "> tag has no \"" + std::string(name) + "\" attribute");
  }
  return attribute->Value();
}

std::optional<std::string> OptionalAttribute(const core::XmlTag& tag, std::string_view name) {
  const core::XmlAttribute* attribute = tag.FindAttribute(name);
  if (attribute == nullptr) return std::nullopt;
  return attribute->Value();
}

// A malformed text gives 0 here instead of throwing, so these two suit optional values.
int32_t LenientInt(std::string_view text) {
  return core::StrToIntLoose(text);
}

double LenientFloat(std::string_view text) {
  return core::StrToFloatZero(text);
}

}  // namespace sw::gameplay
