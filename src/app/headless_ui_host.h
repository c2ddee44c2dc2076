// A host and owner for the interface engine with no screen behind them, for tools and fuzzers:
// the screen is 800 x 600, no picture has a size, nothing is drawn or sounded, and the owner
// knows no method.
#pragma once

#include "engine/ui/graphic_host.h"

namespace sw::app {

class HeadlessUiHost final : public ui::GraphicHost {
 public:
  void Draw(std::string_view, std::string_view, ui::BlendingMode, int, int, uint8_t) override {}
  void DrawBumpMap(std::string_view, std::string_view, int, int) override {}
  ui::Size PictureSize(std::string_view) const override { return {}; }
  ui::Size ScreenSize() const override { return {800, 600}; }
  void PlaySound(std::string_view) override {}
  void PostFormDraw(std::string_view) override {}
};

class HeadlessUiOwner final : public ui::InterfaceOwner {
 public:
  bool CallMethod(std::string_view, std::string_view) override { return false; }
};

}  // namespace sw::app
