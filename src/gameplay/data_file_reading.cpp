#include "gameplay/data_file_reading.h"

#include "engine/fx/number_text.h"
#include "engine/media/scrambling.h"
#include "engine/ui/string_functions.h"
#include "gameplay/data_error.h"

namespace sw::gameplay {

std::string PlainOrUnscrambled(std::string_view bytes) {
  if (media::IsPlainText(bytes)) return std::string(bytes);
  return media::ScrambleStream(bytes);
}

std::unique_ptr<ui::TKepParser> ParseDataFile(std::string_view text, std::string_view name) {
  auto document = std::make_unique<ui::TKepParser>();
  document->LoadFromText(text);
  if (document->Tags().empty()) {
    throw GameDataError(std::string(name) + "XML file does not has tags!");
  }
  return document;
}

const ui::TKepXMLTag* RootTag(const ui::TKepParser& document, std::string_view name) {
  const ui::TKepXMLTag* first = document.GetTag(0);
  return first != nullptr && first->Name() == name ? first : nullptr;
}

int32_t StrictInt(std::string_view text) {
  const std::optional<int32_t> value = fx::ParseInt(text);
  if (!value) throw GameDataError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

const std::string& RequiredAttribute(const ui::TKepXMLTag& tag, std::string_view name) {
  const ui::TKepParserAttribute* attribute = tag.FindAttribute(name);
  if (attribute == nullptr) {
    throw GameDataError("<" + tag.Name() + "> tag has no \"" + std::string(name) + "\" attribute");
  }
  return attribute->Value();
}

std::optional<std::string> OptionalAttribute(const ui::TKepXMLTag& tag, std::string_view name) {
  const ui::TKepParserAttribute* attribute = tag.FindAttribute(name);
  if (attribute == nullptr) return std::nullopt;
  return attribute->Value();
}

int32_t LenientInt(std::string_view text) {
  return ui::StrToIntLoose(text);
}

double LenientFloat(std::string_view text) {
  return ui::StrToFloatZero(text);
}

}  // namespace sw::gameplay
