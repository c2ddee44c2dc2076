// The game's fonts writing the texts of text effects.
#pragma once

#include "engine/ui/interface_engine.h"
#include "gameplay/drawing/text_painter.h"

namespace sw::shell {

class FontTextPainter final : public gameplay::TextPainter {
 public:
  explicit FontTextPainter(const ui::InterfaceEngine& windows) : windows_(windows) {}

  // A font number the font engine does not hold writes nothing.
  core::Rect DrawCentred(int font, std::string_view text, int x, int y, uint32_t colour,
                         uint8_t alpha) override;

 private:
  const ui::InterfaceEngine& windows_;  // where the fonts are
};

}  // namespace sw::shell
