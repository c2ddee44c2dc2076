// How the field drawing writes the text of a text effect: the game's fonts answer, the rules
// and the drawing know them only by number.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/geometry.h"

namespace sw::gameplay {

class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // The UTF-8 text in the font of that number, centred on (x, y); returns the area written on
  // (empty when nothing was).
  virtual core::Rect DrawCentred(int font, std::string_view text, int x, int y, uint32_t colour,
                                 uint8_t alpha) = 0;
};

}  // namespace sw::gameplay
