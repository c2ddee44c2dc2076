// The markup of rich captions: text, and tags between "{" and the next "}". Two "{" in a row
// stand for one "{" in the text; a "{" that no "}" closes is shown as written, with the rest of
// the caption. Blanks between two tags are dropped, so that a group of tags can be spaced out
// for reading; a blank that should show belongs inside the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw::ui {

struct MarkupPiece {
  bool tag = false;
  std::u16string text;  // a tag without its braces
  bool operator==(const MarkupPiece&) const = default;
};

// Line breaks (CR LF as one) and tabs become blanks first, as in a plain label.
std::vector<MarkupPiece> SplitMarkup(std::u16string_view caption);

}  // namespace sw::ui
