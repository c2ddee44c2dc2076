/*
 * Turns a caption's markup pieces into placed lines: LayOutRichText finds the label's font, feeds
 * each text piece and tag to a Builder, and returns what Finish yields. The Builder keeps colour,
 * font and alignment stacks whose bottom entries are never popped. It gathers characters into
 * pending segments, starting a new segment whenever the font, colour or link changes, and wraps
 * once the pending width passes the available width. Ending a line trims trailing blanks and
 * places the segments by alignment, and PushLine stacks the line below the previous one. Inside a
 * table the pending segments form one row, placed cell by cell, and never wrap.
 */
#include "engine/ui/rich_layout.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/ui/rich_markup.h"
#include "engine/ui/rich_tag_values.h"

namespace sw::ui {
namespace {

constexpr char16_t kBlank = u' ';
// Breaks and rules add up as a caption likes; however many, places stay integers.
constexpr int64_t kFarthest = 1'000'000'000;

int32_t CountBlanks(std::u16string_view text) {
  return static_cast<int32_t>(std::count(text.begin(), text.end(), kBlank));
}

void Measure(RichSegment& segment) {
  segment.width = segment.font->TextWidth(segment.text);
  segment.blanks = CountBlanks(segment.text);
}

int64_t WidthOf(const std::vector<RichSegment>& segments, size_t from) {
  int64_t width = 0;
  for (size_t i = from; i < segments.size(); ++i) width += segments[i].width;
  return width;
}

// Positions are kept within plus or minus kFarthest before narrowing to 32 bits, so a 64-bit sum
// that grew too large cannot wrap around.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp(value, -kFarthest, kFarthest));
}

// Blanks at the end of the segments from `from` on are dropped, and segments left empty.
void TrimEnd(std::vector<RichSegment>& segments, size_t from) {
  while (segments.size() > from) {
    RichSegment& last = segments.back();
    const size_t kept = last.text.find_last_not_of(kBlank);
    if (kept != std::u16string::npos) {
      last.text.resize(kept + 1);
      Measure(last);
      return;
    }
    segments.pop_back();
  }
}

void TrimStart(std::vector<RichSegment>& segments) {
  while (!segments.empty()) {
    RichSegment& first = segments.front();
    const size_t kept = first.text.find_first_not_of(kBlank);
    if (kept != std::u16string::npos) {
      first.text.erase(0, kept);
      Measure(first);
      return;
    }
    // A segment made only of blanks is removed whole, and the next one is tried.
    segments.erase(segments.begin());
  }
}

// Each segment split after each of its blanks, every blank widened: the free space goes over
// the blanks, the pixels left over one each to blanks spread evenly along the line.
std::vector<RichSegment> Justified(const std::vector<RichSegment>& segments, int64_t free) {
  int64_t blanks = 0;
  for (const RichSegment& segment : segments) blanks += segment.blanks;
  // The caller passes only lines with blanks and free space above zero. Example: 10 free pixels
  // over 4 blanks gives each 2, with 2 left over.
  const int64_t each = free / blanks;
  const int64_t left_over = free % blanks;
  std::vector<RichSegment> pieces;
  int64_t x = 0;
  int64_t blank = 0;
  for (const RichSegment& segment : segments) {
    size_t start = 0;
    while (start < segment.text.size()) {
      size_t end = segment.text.find(kBlank, start);
      // A piece ends just after its blank, so each blank stays with the word before it and the
      // widening is added after that piece.
      end = end == std::u16string::npos ? segment.text.size() : end + 1;
      RichSegment& piece = pieces.emplace_back(segment);
      piece.text = segment.text.substr(start, end - start);
      Measure(piece);
      piece.x = Clamped(x);
      x += piece.width;
      if (piece.blanks > 0) {
        // A blank gets one more pixel when the running share of the left-over pixels goes up at
        // it. With 2 left over among 4 blanks, blanks 1 and 3 (counting from 0) get one each: 2
        // pixels in all.
        const bool gets_one = (blank + 1) * left_over / blanks > blank * left_over / blanks;
        x += each + (gets_one ? 1 : 0);
        ++blank;
      }
      start = end;
    }
  }
  return pieces;
}

class Builder {
 public:
  // The bottom of the font stack is the label's font, marked uncoloured; the bottom colour is none
  // (the label's colour), and the bottom alignment is the label's.
  Builder(const RichTextStyle& style, const Font& font)
      : style_(style), fonts_{{&font, style.font_name, false}}, alignments_{style.alignment} {}

  void Text(std::u16string_view text) {
    out_.plain += text;
    for (const char16_t c : text) Add(c);
  }
  void Tag(std::u16string_view tag);
  RichText Finish() {
    if (in_table_) {
      EndRow(false);
    } else if (!pending_.empty()) {
      EndLine(false, 0);
    }
    return std::move(out_);
  }

 private:
  struct FontChange {
    const Font* font;
    std::string name;
    bool coloured;
  };

  // Inside a link the text takes the label's own font and no colour of its own, whatever tags are
  // in force.
  const FontChange& CurrentFont() const { return link_ >= 0 ? fonts_.front() : fonts_.back(); }
  std::optional<uint32_t> CurrentColour() const {
    return link_ >= 0 ? std::nullopt : colours_.back();
  }
  void Add(char16_t c);
  void Wrap();
  void EndLine(bool wrapped, int32_t extra);
  void PushLine(RichLine line, int32_t extra);
  void EndCell();
  // A row ended by a break stays even when empty, as an empty line does.
  void EndRow(bool even_empty);
  void Break(int32_t extra);
  void Rule(int32_t thickness);
  void FontTag(std::u16string_view tag);
  void CellTag(TextAlignment alignment, std::u16string_view width);

  const RichTextStyle& style_;
  std::vector<std::optional<uint32_t>> colours_{std::nullopt};
  std::vector<FontChange> fonts_;
  std::vector<TextAlignment> alignments_;
  int link_ = -1;
  std::vector<RichSegment> pending_;
  std::optional<TextAlignment> line_alignment_;
  int64_t line_width_ = 0;
  int64_t y_ = 0;
  bool in_table_ = false;
  size_t cell_start_ = 0;  // the first pending segment of the cell; 0 outside tables
  int64_t cell_x_ = 0;
  int32_t cell_width_ = 0;
  TextAlignment cell_alignment_ = TextAlignment::kLeft;
  RichText out_;
};

void Builder::Add(char16_t c) {
  // Blanks at the start of a line or of a cell are dropped.
  if (c == kBlank && pending_.size() == cell_start_) return;
  const FontChange& font = CurrentFont();
  const std::optional<uint32_t> colour = CurrentColour();
  // A new segment starts at the start of a line or cell, and whenever the font, colour or link
  // differs from the last segment's.
  if (pending_.size() == cell_start_ || pending_.back().font != font.font ||
      pending_.back().colour != colour || pending_.back().link != link_) {
    RichSegment& segment = pending_.emplace_back();
    segment.colour = colour;
    segment.font_name = font.name;
    segment.font = font.font;
    segment.link = link_;
  }
  RichSegment& segment = pending_.back();
  segment.text.push_back(c);
  const int32_t width = font.font->TextWidth(std::u16string_view(&c, 1));
  segment.width += width;
  segment.blanks += c == kBlank ? 1 : 0;
  line_width_ += width;
  // The alignment is fixed by the first character, so an alignment tag later in the line does not
  // change it.
  if (!line_alignment_) line_alignment_ = alignments_.back();
  // Rows of a table never wrap.
  if (!in_table_ && line_width_ > style_.available) Wrap();
}

// Greedy, at the last blank; a word wider than the line is cut, and a glyph wider than the
// line stands alone so that the wrap always moves on.
void Builder::Wrap() {
  std::vector<RichSegment> rest;
  size_t s = pending_.size();
  size_t blank = std::u16string::npos;
  while (s > 0 && blank == std::u16string::npos) blank = pending_[--s].text.rfind(kBlank);
  if (blank != std::u16string::npos) {
    // Everything from the found blank on moves to the next line; the blank itself is then dropped
    // by TrimStart.
    rest.assign(pending_.begin() + static_cast<ptrdiff_t>(s) + 1, pending_.end());
    RichSegment tail = pending_[s];
    tail.text.erase(0, blank);
    rest.insert(rest.begin(), std::move(tail));
    pending_.resize(s + 1);
    pending_.back().text.resize(blank);
    TrimStart(rest);
  } else if (pending_.size() > 1 || pending_.front().text.size() > 1) {
    RichSegment& last = pending_.back();
    RichSegment tail = last;
    tail.text = last.text.substr(last.text.size() - 1);
    last.text.pop_back();
    if (last.text.empty()) pending_.pop_back();
    Measure(tail);
    rest.push_back(std::move(tail));
  }
  // Texts were cut, so every segment left is measured again.
  for (RichSegment& segment : pending_) Measure(segment);
  EndLine(true, 0);
  pending_ = std::move(rest);
  line_width_ = WidthOf(pending_, 0);
  // The next line's first character is already in, so its alignment is taken now.
  if (!pending_.empty()) line_alignment_ = alignments_.back();
}

void Builder::EndLine(bool wrapped, int32_t extra) {
  TrimEnd(pending_, 0);
  const TextAlignment alignment = line_alignment_.value_or(alignments_.back());
  const int64_t total = WidthOf(pending_, 0);
  int64_t x = 0;
  // Example: available 200 and text 150 wide: centred text starts at 25, right-aligned text at 50.
  if (alignment == TextAlignment::kCenter) x = (style_.available - total) / 2;
  if (alignment == TextAlignment::kRight) x = style_.available - total;
  RichLine line;
  int64_t blanks = 0;
  for (const RichSegment& segment : pending_) blanks += segment.blanks;
  const int64_t free = style_.available - total;
  // Only a line ended by the wrap, with blanks and room to spare, is justified.
  if (alignment == TextAlignment::kJustify && wrapped && blanks > 0 && free > 0) {
    line.segments = Justified(pending_, free);
  } else {
    line.segments = std::move(pending_);
    for (RichSegment& segment : line.segments) {
      segment.x = Clamped(x);
      x += segment.width;
    }
  }
  pending_.clear();
  line_alignment_.reset();
  line_width_ = 0;
  PushLine(std::move(line), extra);
}

// Gives the line its place below the one before and its size.
void Builder::PushLine(RichLine line, int32_t extra) {
  // A rule is as high as it is thick; a line with no segments takes the current font's height.
  line.y = Clamped(y_);
  line.height = line.rule;
  if (line.rule == 0) line.height = CurrentFont().font->Height();
  if (!line.segments.empty()) {
    line.height = 0;
    for (const RichSegment& segment : line.segments) {
      line.height = std::max(line.height, segment.font->Height());
    }
    // Fonts carry no baseline: smaller text sits on the bottom of the line.
    for (RichSegment& segment : line.segments) {
      segment.y = line.y + line.height - segment.font->Height();
    }
    line.x = line.segments.front().x;
    const RichSegment& last = line.segments.back();
    line.width = Clamped(int64_t{last.x} + last.width - line.x);
  }
  // The next line goes below this one's height, the line space and any extra from a break.
  y_ = std::min<int64_t>(y_ + line.height + style_.line_space + extra, kFarthest);
  out_.lines.push_back(std::move(line));
}

void Builder::EndCell() {
  // Only this cell's segments are trimmed and placed; the row's earlier cells stay as they are.
  TrimEnd(pending_, cell_start_);
  const int64_t total = WidthOf(pending_, cell_start_);
  int64_t x = cell_x_;
  const int64_t free = cell_width_ - total;
  // Text wider than its cell gets no free space and starts at the cell's left edge.
  if (free > 0 && cell_alignment_ == TextAlignment::kCenter) x += free / 2;
  if (free > 0 && cell_alignment_ == TextAlignment::kRight) x += free;
  for (size_t i = cell_start_; i < pending_.size(); ++i) {
    pending_[i].x = Clamped(x);
    x += pending_[i].width;
  }
}

void Builder::EndRow(bool even_empty) {
  EndCell();
  if (even_empty || !pending_.empty()) {
    RichLine row;
    row.segments = std::move(pending_);
    pending_.clear();
    PushLine(std::move(row), 0);
  }
  cell_start_ = 0;
  cell_x_ = 0;
  cell_width_ = 0;
  cell_alignment_ = TextAlignment::kLeft;
  line_width_ = 0;
}

void Builder::Break(int32_t extra) {
  if (in_table_) {
    EndRow(true);
    // A break inside a table adds its extra pixels after the row.
    y_ = std::min<int64_t>(y_ + extra, kFarthest);
  } else {
    EndLine(false, extra);
  }
}

void Builder::Rule(int32_t thickness) {
  if (in_table_) {
    EndRow(false);
  } else if (!pending_.empty()) {
    EndLine(false, 0);
  }
  RichLine rule;
  // A rule runs across the whole available width from the left edge.
  rule.width = style_.available;
  rule.rule = thickness;
  rule.rule_colour = colours_.back();
  PushLine(std::move(rule), 0);
}

// "Font " is the keyword; the name runs to the next blank and a colour may follow it.
void Builder::FontTag(std::u16string_view tag) {
  constexpr size_t kKeyword = 5;
  // The name runs from just after "Font " to the next blank or the end of the tag; an empty name
  // changes nothing.
  const size_t name_end = std::min(tag.find(kBlank, kKeyword), tag.size());
  if (name_end <= kKeyword) return;
  const std::string name = core::Utf8FromUtf16(tag.substr(kKeyword, name_end - kKeyword));
  const Font* font = style_.fonts->FindFont(name);
  // The fonts pointer is set here, since LayOutRichText returns early without it; fonts with no
  // height are refused.
  if (font == nullptr || font->Height() <= 0) return;
  const std::optional<uint32_t> colour =
      name_end < tag.size() ? ParseTagColour(tag.substr(name_end + 1)) : std::nullopt;
  // The colour is pushed only when one parsed, and the flag lets "/F" pop it with the font.
  if (colour) colours_.push_back(colour);
  fonts_.push_back({font, name, colour.has_value()});
}

void Builder::CellTag(TextAlignment alignment, std::u16string_view width) {
  const std::optional<int32_t> pixels = ParseTagAmount(width);
  if (!in_table_ || !pixels) return;
  EndCell();
  // Each cell starts where the one before it ended. Example: "TLeft 100" then "TRight 80" gives
  // cells 0 to 100 and 100 to 180.
  cell_x_ += cell_width_;
  cell_width_ = *pixels;
  cell_alignment_ = alignment;
  // Text before the first cell tag has a zero-width cell at 0, so it is placed from the left edge.
  cell_start_ = pending_.size();
}

void Builder::Tag(std::u16string_view tag) {
  const auto after = [tag](std::u16string_view keyword) { return tag.substr(keyword.size()); };
  if (tag.starts_with(u"$")) {
    if (const std::optional<uint32_t> colour = ParseTagColour(tag)) colours_.push_back(colour);
  } else if (tag == u"/$") {
    if (colours_.size() > 1) colours_.pop_back();
  } else if (tag.starts_with(u"Font ")) {
    FontTag(tag);
  } else if (tag == u"/F") {
    if (fonts_.size() > 1) {
      // The colour is popped only when this font tag pushed one.
      if (fonts_.back().coloured && colours_.size() > 1) colours_.pop_back();
      fonts_.pop_back();
    }
  } else if (tag.starts_with(u"Link Action")) {
    // The link's index is that of the action about to be added.
    link_ = static_cast<int>(out_.link_actions.size());
    const std::u16string_view action = after(u"Link Action");
    // The one separator character after the keyword is dropped: "Link Action Go" keeps "Go".
    out_.link_actions.push_back(core::Utf8FromUtf16(action.substr(action.empty() ? 0 : 1)));
  } else if (tag == u"/Link") {
    link_ = -1;
  } else if (tag == u"BR/") {
    Break(0);
  } else if (tag.starts_with(u"BR ")) {
    if (const std::optional<int32_t> extra = ParseTagAmount(after(u"BR "))) Break(*extra);
  } else if (tag.starts_with(u"HR ")) {
    if (const std::optional<int32_t> thickness = ParseTagAmount(after(u"HR "))) Rule(*thickness);
  } else if (const std::optional<TextAlignment> alignment = TagAlignment(tag)) {
    alignments_.push_back(*alignment);
  } else if (tag.starts_with(u"/") && TagAlignment(tag.substr(1))) {
    if (alignments_.size() > 1) alignments_.pop_back();
  } else if (tag == u"Table") {
    if (in_table_) return;
    // Text gathered before the table ends as a line of its own.
    if (!pending_.empty()) EndLine(false, 0);
    in_table_ = true;
  } else if (tag == u"/Table") {
    if (!in_table_) return;
    EndRow(false);
    in_table_ = false;
  } else if (tag.starts_with(u"TLeft ")) {
    CellTag(TextAlignment::kLeft, after(u"TLeft "));
  } else if (tag.starts_with(u"TCenter ")) {
    CellTag(TextAlignment::kCenter, after(u"TCenter "));
  } else if (tag.starts_with(u"TRight ")) {
    CellTag(TextAlignment::kRight, after(u"TRight "));
  }
}

}  // namespace

std::u16string RichLine::Text() const {
  std::u16string text;
  for (const RichSegment& segment : segments) text += segment.text;
  return text;
}

RichText LayOutRichText(std::u16string_view caption, const RichTextStyle& style) {
  // Without fonts, or with no room, the caption gives no lines and no links.
  const Font* font = style.fonts != nullptr ? style.fonts->FindFont(style.font_name) : nullptr;
  if (font == nullptr || style.available <= 0) return {};
  Builder builder(style, *font);
  for (const MarkupPiece& piece : SplitMarkup(caption)) {
    if (piece.tag) {
      builder.Tag(piece.text);
    } else {
      builder.Text(piece.text);
    }
  }
  return builder.Finish();
}

}  // namespace sw::ui
