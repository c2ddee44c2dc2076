// A font's metrics from any text, then a fixed text measured and drawn with them. Metrics the
// font refuses are an answer, not a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/ui/font_engine.h"
#include "engine/ui/silent_host.h"
#include "engine/ui/ui_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view metrics(reinterpret_cast<const char*>(data), size);
  sw::ui::SilentHost host;
  sw::ui::FontEngine fonts(host);
  fonts.AddObject(std::make_unique<sw::ui::Font>());
  auto& font = static_cast<sw::ui::Font&>(*fonts.Objects().front());
  font.SetHeight(16);
  font.SetPicture("F.png");
  try {
    font.SetMetrics(metrics);
  } catch (const sw::ui::UiError&) {
  }
  constexpr std::u16string_view kText = u"Score: 1 250\u00d7 \u0416 {x}\t";
  static_cast<void>(font.TextWidth(kText));
  font.DrawText(10, 20, 0xFFFFFF, 200, kText);
  font.DrawText(0, 0, 0, 255, kText.substr(0, 1));
  return 0;
}
