// Any caption as rich-label markup, laid out in labels of a few widths and layouts, drawn and
// handed a click; and as a hint's caption.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/font_engine.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/silent_host.h"

namespace {

using namespace sw::ui;

// Every printable ASCII character 7 pixels wide in "KepUnicode", 12 in "Wide".
std::string FontFile(const std::string& name, int width, int height) {
  // This is the metrics header, followed by one entry per character from 32 to 126. Each
  // character's x offset is (c - 32) * width, so at width 7 the letter 'A' (65) gives
  // ",65:231:0:0:7:1".
  std::string metrics = "0:0:0:1:" + std::to_string(width) + ":0";
  for (int c = 32; c < 127; ++c) {
    metrics += "," + std::to_string(c) + ":" + std::to_string((c - 32) * width) +
               ":0:0:" + std::to_string(width) + ":1";
  }
  // The picture is named after the font, for example "Wide.png". The font is registered under the
  // name given here.
  return "<Font><Name>" + name + "</Name><Height>" + std::to_string(height) + "</Height><Picture>" +
         name + ".png</Picture><Metrics>" + metrics + "</Metrics></Font>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view caption(reinterpret_cast<const char*>(data), size);
  SilentHost host;
  InterfaceEngine engine(host, host);
  FontEngine fonts(host);
  fonts.LoadFont(FontFile("KepUnicode", 7, 14));
  fonts.LoadFont(FontFile("Wide", 12, 20));
  engine.SetFonts(&fonts);
  engine.CreateObject("Rich", "", "TKepRichLabel");
  engine.CreateObject("Hint", "", "TKepHint");
  // The widths run from 1 to 300 pixels, and each width is paired with a different layout and
  // alignment.
  const struct {
    const char* width;
    const char* layout;
    const char* alignment;
  } kShapes[] = {
      {"1", "tlTop", "taLeft"}, {"40", "tlCenter", "taJustify"}, {"300", "tlBottom", "taRight"}};
  for (const auto& shape : kShapes) {
    for (const char* object : {"Rich", "Hint"}) {
      engine.SetObjectProperty(object, "Width", shape.width);
      engine.SetObjectProperty(object, "Height", "60");
      engine.SetObjectProperty(object, "Layout", shape.layout);
      engine.SetObjectProperty(object, "Alignment", shape.alignment);
      // The caption is set after the size, layout and alignment, in each of the three passes.
      engine.SetObjectProperty(object, "Caption", caption);
      // FindObject finds both names, because both objects were created above.
      auto& label = static_cast<InterfaceObject&>(*engine.FindObject(object));
      label.Draw();
      // The mouse is pressed at (10, 5), dragged to (12, 6) and released there, inside the label's
      // top-left corner.
      label.MouseDown(kLeftButton, kLeftButtonHeld, 10, 5);
      label.MouseMove(kLeftButtonHeld, 12, 6);
      label.MouseUp(kLeftButton, 0, 12, 6);
    }
  }
  // Scripts are executed once here, after all six label passes have been drawn and clicked.
  engine.ExecuteScripts();
  return 0;
}
