/*
 * Turns XML text into typified items stored back to back in one string, each a type character then
 * its content, with ends_ holding the offset just past each item. ScanTypifiedItems walks from one
 * "<" to the next. Trimmed text between tags becomes a decoded text item, comments are dropped,
 * and "<?...?>" becomes a head item. Every other tag is sorted by where its slash stands.
 */
#include "engine/core/xml_scan.h"

#include "engine/core/xml_error.h"
#include "engine/core/xml_text.h"

namespace sw::core {

void TypifiedItems::Add(char type, std::string_view content) {
  text_ += type;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    // One comparison for the usual byte: tab, LF and CR all lie at or below CR.
    if (static_cast<unsigned char>(c) > '\r' || (c != '\r' && c != '\n' && c != '\t')) continue;
    text_.append(content.substr(copied, i - copied));
    text_ += ' ';
    // A CR LF pair is consumed as one blank, so "a\r\nb" becomes "a b".
    if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    copied = i + 1;
  }
  text_.append(content.substr(copied));
  // Item(i) runs from the previous end to this one, with the type character included.
  ends_.push_back(text_.size());
}

void TypifiedItems::AddText(std::string_view content) {
  Add(kTextItem, content);
  // This is the start of the item just added, which is its type character.
  const std::size_t start = ends_.size() > 1 ? ends_[ends_.size() - 2] : 0;
  if (text_.find('&', start) == std::string::npos) return;
  // The text is decoded into a separate string before the resize, because the view points into
  // text_ itself.
  const std::string decoded = UnescapeEntities(std::string_view(text_).substr(start + 1));
  text_.resize(start + 1);
  text_ += decoded;
  ends_.back() = text_.size();
}

void TypifiedItems::Reserve(std::size_t text_bytes, std::size_t items) {
  text_.reserve(text_bytes);
  ends_.reserve(items);
}

std::string_view TypifiedItems::Item(std::size_t index) const {
  // The index must be below Count(), since ends_ is read unchecked.
  const std::size_t start = index > 0 ? ends_[index - 1] : 0;
  return std::string_view(text_).substr(start, ends_[index] - start);
}

std::vector<std::string> TypifiedItems::ToLines() const {
  std::vector<std::string> lines;
  lines.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) lines.emplace_back(Item(i));
  return lines;
}

namespace {
void AddTextItem(TypifiedItems& items, std::string_view raw) {
  // A whitespace-only run between tags adds no item.
  const std::string_view text = Trim(raw);
  if (!text.empty()) items.AddText(text);
}
}  // namespace

TypifiedItems ScanTypifiedItems(std::string_view text) {
  constexpr std::size_t npos = std::string_view::npos;
  TypifiedItems items;
  // Items hold at most the text plus a type character each; data files have an item every
  // dozen bytes or so.
  items.Reserve(text.size() + text.size() / 8, text.size() / 8);
  // Where the next ">" lies; remembered so that a run of "<" without any ">" after them stays
  // linear.
  std::size_t next_close = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t open = text.find('<', position);
    if (open == npos) {
      AddTextItem(items, text.substr(position));
      break;
    }
    AddTextItem(items, text.substr(position, open - position));
    const std::string_view markup = text.substr(open);
    if (markup.starts_with("<!--")) {
      // The search starts after "<!--", so "<!-->" does not end itself.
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
      // The content between "<?" and "?>" is kept untrimmed.
      items.Add(kHeadItem, text.substr(open + 2, end - open - 2));
      position = end + 2;
    } else {
      // A ">" found earlier and still ahead of this "<" is reused. Once it is npos it stays npos,
      // since no ">" lies further on either.
      if (next_close != npos && next_close <= open) next_close = text.find('>', open);
      if (next_close == npos) {
        // A "<" that is never closed is dropped.
        position = open + 1;
        // The text on both sides stays, so "x<y" gives the text items "x" and "y".
        continue;
      }
      const std::string_view inner = text.substr(open + 1, next_close - open - 1);
      if (inner.starts_with('/')) {
        // "</a>" gives the closing item "a", untrimmed.
        items.Add(kClosingItem, inner.substr(1));
      } else if (inner.ends_with('/')) {
        // "<br />" gives "br", and "<a x=\"1\"/>" gives a x="1".
        items.Add(kEmptyElementItem, Trim(inner.substr(0, inner.size() - 1)));
      } else {
        items.Add(kOpeningItem, Trim(inner));
      }
      position = next_close + 1;
    }
  }
  return items;
}

}  // namespace sw::core
