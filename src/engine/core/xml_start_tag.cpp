// Reading one start tag: its name and the attributes in double quotes.
#include <string>
#include <string_view>

#include "engine/core/xml_error.h"
#include "engine/core/xml_tag.h"
#include "engine/core/xml_text.h"

namespace sw::core {

namespace {
// Each pass reads a trimmed name up to the next "=" and a value between the next two double
// quotes. It returns once the closing quote is the last byte of the text. Attributes read before a
// throw stay on the tag.
void ParseAttributes(std::string_view text, std::size_t position, XmlTag& tag) {
  while (true) {
    const std::size_t equals = text.find('=', position);
    if (equals == std::string_view::npos) {
      throw XmlError(
          "[TKepXMLTag.AddTagByString] Expected Attribute name but found nothing! Tag name: \"" +
          tag.Name() + "\".");
    }
    const std::string_view name = Trim(text.substr(position, equals - position));
    // Anything between "=" and the opening quote is skipped.
    const std::size_t open_quote = text.find('"', equals);
    if (open_quote == std::string_view::npos) {
      throw XmlError(
          "[TKepXMLTag.AddTagByString] Expected open \" in Attribute value but found nothing! "
          "Tag name: \"" +
          tag.Name() + "\", Attribute name: \"" + std::string(name) + "\".");
    }
    const std::size_t close_quote = text.find('"', open_quote + 1);
    if (close_quote == std::string_view::npos) {
      throw XmlError(
          "[TKepXMLTag.AddTagByString] Expected closed \" in Attribute value but found nothing! "
          "Tag name: \"" +
          tag.Name() + "\", Attribute name: \"" + std::string(name) + "\".");
    }
    tag.AddAttribute(std::string(name),
                     std::string(text.substr(open_quote + 1, close_quote - open_quote - 1)));
    position = close_quote + 1;
    // Anything after a closing quote, even a single blank, starts another attribute and throws
    // unless it holds "=" and quotes.
    if (position >= text.size()) return;
  }
}
}  // namespace

std::string XmlTag::AddTagByString(std::string_view text) {
  const std::size_t blank = text.find(' ');
  // The name ends at the first space only. With no space, the whole text is the name and no
  // attributes are read.
  XmlTag& tag = AddTag(std::string(text.substr(0, blank)));
  if (blank == std::string_view::npos) return {};
  try {
    ParseAttributes(text, blank, tag);
  } catch (const XmlError& fault) {
    return fault.what();
  }
  return {};
}

}  // namespace sw::core
