// The first pass of the XML reader: raw text into typified lines, each one type character
// followed by the item's content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw::core {

inline constexpr char kTextItem = '0';
inline constexpr char kClosingItem = '1';
inline constexpr char kEmptyElementItem = '2';
inline constexpr char kOpeningItem = '3';
inline constexpr char kHeadItem = '4';

// The typified lines of one scan in a single buffer, so that a large document does not cost
// one string per item.
class TypifiedItems {
 public:
  // Appends the type and the content with every line break (CR LF, CR or LF: each is one
  // line end of the text) and every tab as one blank.
  void Add(char type, std::string_view content);
  // Add, then the five entities of element text decoded.
  void AddText(std::string_view content);

  void Reserve(std::size_t text_bytes, std::size_t items);
  std::size_t Count() const { return ends_.size(); }
  std::string_view Item(std::size_t index) const;
  std::vector<std::string> ToLines() const;

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// Line breaks in `text` may be CR LF, CR or LF; the items come out as if the text had been
// split into lines and joined again with CR LF. Throws XmlError for a comment or XML head that
// never ends.
TypifiedItems ScanTypifiedItems(std::string_view text);

}  // namespace sw::core
