/*
 * Writes the texts of text effects, centred on a point, in one of the interface's fonts.
 */
#include "shell/font_text_painter.h"

#include "engine/core/utf8.h"

namespace sw::shell {

core::Rect FontTextPainter::DrawCentred(int font, std::string_view text, int x, int y,
                                        uint32_t colour, uint8_t alpha) {
  const ui::FontEngine* fonts = windows_.Fonts();
  if (fonts == nullptr || font < 0 || static_cast<size_t>(font) >= fonts->Objects().size()) {
    return {};
  }
  // The number indexes the engine's object list, and the font is then found again by that object's
  // name.
  const ui::Font* found = fonts->FindFont(fonts->Objects()[static_cast<size_t>(font)]->Name());
  if (found == nullptr) return {};
  const std::u16string characters = core::Utf16FromUtf8(text);
  const int width = found->TextWidth(characters);
  const int height = found->Height();
  // Centred by halving: a text 40 wide and 10 high at (100, 50) starts at (80, 45) and returns
  // {80, 45, 120, 55}.
  const int left = x - width / 2;
  const int top = y - height / 2;
  found->DrawText(left, top, colour, alpha, characters);
  return {left, top, left + width, top + height};
}

}  // namespace sw::shell
