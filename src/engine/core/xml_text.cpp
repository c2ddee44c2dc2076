/*
 * String helpers for the XML reader. They trim, run a one-based substring search that
 * ExtractBetween builds on, and turn CR LF and tabs into blanks. They also escape and unescape the
 * five element-text entities, with one ReplaceAll pass per entity when unescaping.
 */
#include "engine/core/xml_text.h"

#include <array>
#include <utility>

namespace sw::core {

namespace {
bool IsBlankOrControl(char c) {
  // The cast keeps bytes of 128 and above, so only NUL through space count as blank.
  return static_cast<unsigned char>(c) <= ' ';
}

// Replaces every `from` by `to`, left to right, without looking at replaced text again.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  std::size_t found = s.find(from);
  // Returns early so that text without `from` is neither copied nor reallocated.
  if (found == std::string::npos) return;
  std::string result;
  result.reserve(s.size());
  std::size_t copied = 0;
  while (found != std::string::npos) {
    result.append(s, copied, found - copied);
    result.append(to);
    // `from` must not be empty, or copied never moves past a match.
    copied = found + from.size();
    found = s.find(from, copied);
  }
  result.append(s, copied);
  s = std::move(result);
}
}  // namespace

std::string_view Trim(std::string_view s) {
  std::size_t first = 0;
  while (first < s.size() && IsBlankOrControl(s[first])) ++first;
  std::size_t end = s.size();
  while (end > first && IsBlankOrControl(s[end - 1])) --end;
  return s.substr(first, end - first);
}

std::size_t PosFrom(std::string_view sub, std::string_view s, std::size_t start) {
  if (sub.empty() || s.empty()) return 0;
  // A start of 0 or 1 both search from the first byte.
  const std::size_t from = start == 0 ? 0 : start - 1;
  // from is checked against the size before subtracting, so the difference cannot underflow.
  // Searching for "ab" in "xab" from 2 returns 2.
  if (from > s.size() || sub.size() > s.size() - from) return 0;
  const std::size_t found = s.find(sub, from);
  return found == std::string_view::npos ? 0 : found + 1;
}

std::string ExtractBetween(std::string_view s, std::string_view open, std::string_view close,
                           std::size_t start) {
  const std::size_t open_pos = PosFrom(open, s, start);
  if (open_pos == 0) return {};
  // Close is searched for from one byte past the first byte of open. For "a[0]", open is 2 and
  // close is 4, so the text starts at 3 and gives "0".
  const std::size_t close_pos = PosFrom(close, s, open_pos + 1);
  const std::size_t text_pos = open_pos + open.size();
  // A close that overlaps a longer open lands before the text. "[]" also gives an empty result,
  // just like a missing pair.
  if (close_pos == 0 || close_pos < text_pos) return {};
  return std::string(s.substr(text_pos - 1, close_pos - text_pos));
}

void AppendSpacedOutBreaks(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      out += ' ';
      ++i;
    } else {
      out += c == '\t' ? ' ' : c;
    }
  }
}

std::string SpaceOutBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendSpacedOutBreaks(out, s);
  return out;
}

void AppendEscapedEntities(std::string& out, std::string_view s) {
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::string EscapeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendEscapedEntities(out, s);
  return out;
}

std::string UnescapeEntities(std::string_view s) {
  std::string out(s);
  if (s.find('&') == std::string_view::npos) return out;
  // One pass per entity in this order: "&amp;lt;" stays "&lt;", as files written by the game
  // expect.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEntities = {{
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&amp;", "&"},
      {"&apos;", "'"},
      {"&quot;", "\""},
  }};
  // apos and quot still decode after amp, so "&amp;quot;" ends as a double quote while "&amp;lt;"
  // ends as "&lt;".
  for (const auto& [entity, character] : kEntities) ReplaceAll(out, entity, character);
  return out;
}

}  // namespace sw::core
