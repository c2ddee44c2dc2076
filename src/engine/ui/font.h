// A bitmap font: one picture holding the glyphs and a table of where each character's glyph
// lies and how far it advances. Characters are 16-bit codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/named_object.h"

namespace sw::ui {

struct GlyphRecord {
  uint16_t code = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t before = 0;
  int32_t width = 0;
  int32_t after = 0;
};

class Font final : public NamedObject {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t Height() const { return height_; }
  void SetHeight(int32_t height) { height_ = height; }
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string_view picture) { picture_ = picture; }
  // "code:x:y:before:width:after" records separated by ","; a code listed twice keeps its last
  // record. Throws UiError for a part that is not a number; the font keeps its old table then.
  void SetMetrics(std::string_view text);

  const std::vector<GlyphRecord>& Records() const { return records_; }
  // The record of a character; a character without one takes record 0, and a font without
  // records has none.
  const GlyphRecord* Record(char16_t character) const;
  // The blank, and every character with a record of its own.
  bool HasChar(char16_t character) const;
  // Before + width + after of every character.
  int32_t TextWidth(std::u16string_view text) const;
  // The text with its first glyph's advance starting at x and the glyph tops at y, tinted with
  // the colour at the alpha, in one call to the host.
  void DrawText(int x, int y, uint32_t colour, uint8_t alpha, std::u16string_view text) const;

 private:
  int32_t height_ = 0;
  std::string picture_;
  std::vector<GlyphRecord> records_;
  std::vector<uint16_t> char_index_ = std::vector<uint16_t>(65536, 0);
};

}  // namespace sw::ui
