/*
 * Splits XML text into a flat list of typified lines in one left-to-right pass, keeping document
 * order. Text between markup is trimmed, dropped when empty and entity-decoded. Comments leave no
 * line, while an XML head, a closing tag, an empty element and an opening tag each become one line
 * whose first character names its kind. Tag content keeps its attributes unparsed.
 */
#include "engine/ui/xml_scan.h"

#include "engine/ui/xml_error.h"
#include "engine/ui/xml_text.h"

namespace sw::ui {

namespace {
void AddItem(std::vector<std::string>& lines, char type, std::string_view content) {
  std::string& item = lines.emplace_back();
  item.reserve(content.size() + 1);
  item += type;
  AppendSpacedOutBreaks(item, content);
}

void AddTextItem(std::vector<std::string>& lines, std::string_view raw) {
  const std::string_view text = Trim(raw);
  if (text.empty()) return;
  AddItem(lines, kTextItem, text);
  std::string& item = lines.back();
  // Entities are decoded only when an & is present, so plain text skips the extra copy; the type
  // character is cut off before decoding and put back in front.
  if (item.find('&') != std::string::npos) {
    item = kTextItem + UnescapeEntities(std::string_view(item).substr(1));
  }
}
}  // namespace

std::vector<std::string> ScanTypifiedLines(std::string_view text) {
  std::vector<std::string> lines;
  constexpr std::size_t npos = std::string_view::npos;
  // Where the next ">" lies; remembered so that a run of "<" without any ">" after them stays
  // linear.
  std::size_t next_close = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t open = text.find('<', position);
    if (open == npos) {
      AddTextItem(lines, text.substr(position));
      break;
    }
    // Text before each < is emitted before that markup is read, so lines come out in document
    // order.
    AddTextItem(lines, text.substr(position, open - position));
    const std::string_view markup = text.substr(open);
    // A comment produces no line; scanning resumes after its -->, and a comment with no end
    // throws.
    if (markup.starts_with("<!--")) {
      const std::size_t end = text.find("-->", open + 4);
      if (end == npos) {
        throw XmlError("[TKepXMLTag.MakeTypifiedLines] Comments started, but never ended!");
      }
      position = end + 3;
    } else if (markup.starts_with("<?")) {
      const std::size_t end = text.find("?>", open + 2);
      if (end == npos) {
        throw XmlError("[TKepXMLTag.MakeTypifiedLines] XML Head started, but never ended!");
      }
      // The head's content between <? and ?> is kept untrimmed.
      AddItem(lines, kHeadItem, text.substr(open + 2, end - open - 2));
      position = end + 2;
    } else {
      // Once a search finds no >, next_close stays npos, so every later < is dropped without
      // scanning again; in "x<<<" only the first < searches.
      if (next_close != npos && next_close <= open) next_close = text.find('>', open);
      if (next_close == npos) {
        // A "<" that is never closed is dropped.
        position = open + 1;
        continue;
      }
      const std::string_view inner = text.substr(open + 1, next_close - open - 1);
      // A leading / marks a closing tag, taken untrimmed; a trailing / marks an empty element
      // whose content is trimmed after the / is cut off, so "<br/>" gives the line "2br".
      if (inner.starts_with('/')) {
        AddItem(lines, kClosingItem, inner.substr(1));
      } else if (inner.ends_with('/')) {
        AddItem(lines, kEmptyElementItem, Trim(inner.substr(0, inner.size() - 1)));
      } else {
        AddItem(lines, kOpeningItem, Trim(inner));
      }
      position = next_close + 1;
    }
  }
  return lines;
}

}  // namespace sw::ui
