// The first pass of the XML reader: raw text into typified lines, each one type character
// followed by the item's content.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw::ui {

inline constexpr char kTextItem = '0';
inline constexpr char kClosingItem = '1';
inline constexpr char kEmptyElementItem = '2';
inline constexpr char kOpeningItem = '3';
inline constexpr char kHeadItem = '4';

// `text` has its line breaks as CR LF. Throws XmlError for a comment or XML head that never
// ends.
std::vector<std::string> ScanTypifiedLines(std::string_view text);

}  // namespace sw::ui
