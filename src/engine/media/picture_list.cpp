/*
 * Reads a text entry of the folder and returns its non-blank lines, each trimmed of spaces, tabs
 * and carriage returns.
 */
#include "engine/media/picture_list.h"

#include <algorithm>

namespace sw::media {

std::vector<std::string> ReadPictureList(data::FileFolder& folder, std::string_view entry_name) {
  const int index = folder.IndexOfFile(entry_name);
  if (index < 0) return {};
  const std::string_view text = folder.ReadFile(index).Text();
  constexpr std::string_view kBlanks = " \t\r";
  std::vector<std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    // On a last line without a newline, find gives npos and min turns it into the text's end;
    // start = end + 1 then ends the loop. Example: "a\n\n b\r" gives "a" and "b".
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(kBlanks);
    if (first != std::string_view::npos) {
      line = line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
      names.emplace_back(line);
    }
    start = end + 1;
  }
  return names;
}

}  // namespace sw::media
