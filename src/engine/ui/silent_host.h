// A host and an owner for an interface engine that nobody sees: tools and checks that read
// interface files. Nothing is drawn or sounded, no picture has a size, no method answers.
#pragma once

#include "engine/ui/graphic_host.h"

namespace sw::ui {

class SilentHost final : public GraphicHost, public InterfaceOwner {
 public:
  void Draw(std::string_view, std::string_view, BlendingMode, int, int, uint8_t,
            std::optional<core::Rect>) override {}
  void FillRect(const core::Rect&, uint32_t, uint8_t) override {}
  void DrawColoredAlpha(std::string_view, int, int, uint32_t, uint8_t) override {}
  void DrawGlyphs(std::string_view, std::span<const Glyph>) override {}
  void DrawBumpMap(std::string_view, std::string_view, int, int) override {}
  Size PictureSize(std::string_view) const override { return {}; }
  Size ScreenSize() const override { return {800, 600}; }
  uint32_t TickCount() const override { return 0; }
  void PlaySound(std::string_view) override {}
  void PostFormDraw(std::string_view) override {}
  std::string ClipboardText() const override { return {}; }
  void SetClipboardText(std::string_view) override {}
  bool CallMethod(std::string_view, std::string_view) override { return false; }
};

}  // namespace sw::ui
