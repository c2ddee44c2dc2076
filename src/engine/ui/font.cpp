/*
 * A font's glyph table and its use in measuring and drawing. SetMetrics parses the records into
 * records_ and rebuilds char_index_, which maps every 16-bit code to a record index; 0 serves as
 * the default. Record, HasChar and TextWidth read these two tables. DrawText fills the font
 * engine's glyph buffer and hands it to the host whenever it fills.
 */
#include "engine/ui/font.h"

#include <algorithm>

#include "engine/ui/font_engine.h"
#include "engine/ui/ui_error.h"

namespace sw::ui {
namespace {

bool IsBlankOrControl(char16_t c) {
  // Every code from 0 up to and including the blank.
  return c <= 32;
}

}  // namespace

const ClassInfo& Font::StaticClass() {
  static const PropertyTable properties(
      &NamedObject::StaticClass().properties,
      {
          CoordinateProperty<Font>("Height", &Font::Height, &Font::SetHeight),
          StringProperty<Font>("Picture", &Font::Picture, &Font::SetPicture),
          // Written only: the table is kept as records, not as its text.
          StringProperty<Font>(
              "Metrics", [](const Font&) { return std::string(); }, &Font::SetMetrics),
      });
  static const ClassInfo info{"TKepFont", &NamedObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new Font); }};
  return info;
}

void Font::SetMetrics(std::string_view text) {
  // One record more than there are commas: "65:0:0:1:8:1,66:8:0:1:8:1" has two, and an empty text
  // has one all-zero record.
  const size_t count = static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
  // Each record is at least ",", so a text of any size stays within the 16-bit index.
  if (count > 65536) throw UiError("Metrics hold more than 65536 records");
  std::vector<GlyphRecord> records(count);
  size_t start = 0;
  for (GlyphRecord& record : records) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    int32_t fields[6] = {};
    size_t field_start = 0;
    for (size_t f = 0; f < 6; ++f) {
      // An empty piece keeps all fields 0; once the last ":" is passed the remaining fields stay
      // 0.
      if (piece.empty() || field_start > piece.size()) break;
      size_t field_end = piece.find(':', field_start);
      if (field_end == std::string_view::npos) field_end = piece.size();
      const std::string_view part = piece.substr(field_start, field_end - field_start);
      // Places and advances are pixels, so that sums of them stay integers.
      fields[f] = f == 0 ? ParseInteger(part) : ParseCoordinate(part);
      field_start = field_end + 1;
    }
    // Checked before the cast to 16 bits. A throw here leaves records_ and the index as they were,
    // as both are replaced only after the loop.
    if (fields[0] < 0 || fields[0] > 0xFFFF) {
      throw UiError("'" + std::to_string(fields[0]) + "' is not a character code (0 to 65535)");
    }
    record = {
        static_cast<uint16_t>(fields[0]), fields[1], fields[2], fields[3], fields[4], fields[5]};
    start = end + 1;
  }
  records_ = std::move(records);
  // Reset, so every unlisted code points to record 0. Filling in order lets a later record of a
  // code overwrite an earlier one.
  std::fill(char_index_.begin(), char_index_.end(), 0);
  for (size_t i = 0; i < records_.size(); ++i) {
    char_index_[records_[i].code] = static_cast<uint16_t>(i);
  }
}

const GlyphRecord* Font::Record(char16_t character) const {
  if (records_.empty()) return nullptr;
  // A code without a record of its own falls back to record 0.
  return &records_[char_index_[character]];
}

bool Font::HasChar(char16_t character) const {
  return character == u' ' || char_index_[character] != 0;
}

int32_t Font::TextWidth(std::u16string_view text) const {
  int64_t width = 0;
  for (const char16_t c : text) {
    if (const GlyphRecord* record = Record(c)) {
      // Summed in 64 bits and clamped to the 32-bit range at the end.
      width += int64_t{record->before} + record->width + record->after;
    }
  }
  return static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

void Font::DrawText(int x, int y, uint32_t colour, uint8_t alpha, std::u16string_view text) const {
  FontEngine* engine = Engine() != nullptr ? Engine()->AsFontEngine() : nullptr;
  if (engine == nullptr || records_.empty()) return;
  // A text of only blanks and control characters draws nothing.
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlankOrControl);
  if (first == text.end()) return;
  // A single character without its own record draws nothing. In a longer text such characters draw
  // with record 0.
  if (text.size() == 1 && !HasChar(text.front())) return;
  const std::span<Glyph> buffer = engine->GlyphBuffer();
  size_t used = 0;
  // Far beyond any screen the rest of the text shows nothing.
  constexpr int64_t kFarthest = 1 << 24;
  int64_t pen = x;
  for (const char16_t c : text) {
    const GlyphRecord& record = *Record(c);
    pen += record.before;
    if (pen < -kFarthest || pen > kFarthest) break;
    // Source: the glyph's x and y, its width and the font's height. Target: the pen position and
    // y.
    buffer[used++] = {{record.x, record.y, record.x + record.width, record.y + height_},
                      static_cast<int>(pen),
                      y,
                      colour,
                      alpha};
    pen += int64_t{record.width} + record.after;
    // A text longer than the buffer goes out in several calls.
    if (used == buffer.size()) {
      // A full buffer goes to the host and is filled again from the start.
      engine->Host().DrawGlyphs(picture_, buffer);
      used = 0;
    }
  }
  // Whatever is left over goes in one last, shorter call.
  if (used > 0) engine->Host().DrawGlyphs(picture_, buffer.first(used));
}

}  // namespace sw::ui
