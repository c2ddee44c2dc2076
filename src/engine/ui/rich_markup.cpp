/*
 * Splits a rich caption into runs of text and tags. Flatten first turns line breaks and tabs into
 * blanks, then SplitMarkup walks the flat text and gathers characters into a run until a single
 * "{" opens a tag.
 */
#include "engine/ui/rich_markup.h"

namespace sw::ui {
namespace {

std::u16string Flatten(std::u16string_view caption) {
  std::u16string text;
  text.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    const char16_t c = caption[i];
    // The CR of a CR LF pair is skipped, so the pair gives one blank from its LF: "a\r\nb" gives
    // "a b".
    if (c == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n') continue;
    text.push_back(c == u'\r' || c == u'\n' || c == u'\t' ? u' ' : c);
  }
  return text;
}

bool OpensTag(std::u16string_view text, size_t i) {
  return i < text.size() && text[i] == u'{' && (i + 1 == text.size() || text[i + 1] != u'{');
}

}  // namespace

std::vector<MarkupPiece> SplitMarkup(std::u16string_view caption) {
  const std::u16string flat = Flatten(caption);
  const std::u16string_view text = flat;
  std::vector<MarkupPiece> pieces;
  std::u16string run;
  const auto end_run = [&] {
    // The clear after the move puts the moved-from string back into a known empty state before the
    // next run is gathered.
    if (!run.empty()) pieces.push_back({false, std::move(run)});
    run.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'{') {
      run.push_back(text[i++]);
      continue;
    }
    if (!OpensTag(text, i)) {
      run.push_back(u'{');
      i += 2;
      continue;
    }
    const size_t close = text.find(u'}', i + 1);
    if (close == std::u16string_view::npos) {
      run.append(text.substr(i));
      break;
    }
    end_run();
    pieces.push_back({true, std::u16string(text.substr(i + 1, close - i - 1))});
    i = close + 1;
    size_t next = i;
    while (next < text.size() && text[next] == u' ') ++next;
    // Blanks are skipped only when a real tag follows: "{b} {i}x" gives two tags and then "x",
    // while "{b} x" keeps " x".
    if (OpensTag(text, next)) i = next;
  }
  end_run();
  return pieces;
}

}  // namespace sw::ui
