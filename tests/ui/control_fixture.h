// One window holding the controls under test, with a font whose characters are all 10 pixels
// wide and 16 high.
#pragma once

#include <string>

#include "engine/ui/font_engine.h"
#include "ui/ui_fixture.h"

namespace sw::ui::testing {

// The fake host, with the colour of each drawn text at the end of its line.
class ControlHost : public FakeHost {
 public:
  void DrawGlyphs(std::string_view picture, std::span<const Glyph> glyphs) override {
    FakeHost::DrawGlyphs(picture, glyphs);
    if (!glyphs.empty()) log.back() += " in " + std::to_string(glyphs.front().colour);
  }
};

struct ControlFixture {
  // The font knows the blank, a to h, x and the digits, and a star twice as wide; every other
  // character is missing.
  ControlFixture() {
    std::string metrics = "0:0:0:0:10:0,42:0:0:0:20:0";
    for (char16_t c : u" abcdefghx0123456789") {
      metrics += "," + std::to_string(static_cast<int>(c)) + ":0:0:0:10:0";
    }
    fonts.LoadFont(
        "<Font><Name>KepUnicode</Name><Height>16</Height><Picture>F.png</Picture>"
        "<Metrics>" +
        metrics + "</Metrics></Font>");
    engine.SetFonts(&fonts);
  }

  // Loads the window "W" with the objects, shows it and forgets what loading drew or queued.
  void Load(std::initializer_list<std::string> objects) {
    std::string text = Window("W", {{"Width", "800"}, {"Height", "600"}, {"Visible", "True"}});
    for (const std::string& object : objects) text += object;
    engine.LoadInterface("<KepInterface>\n" + text + "</KepInterface>\n");
    engine.ShowModal("W");
    host.log.clear();
    owner.log.clear();
  }

  template <class T>
  T& Find(const std::string& name) {
    return static_cast<T&>(*engine.FindObject(name));
  }

  void Click(int x, int y) {
    engine.MouseDown(kLeftButton, kLeftButtonHeld, x, y);
    engine.MouseUp(kLeftButton, 0, x, y);
  }

  std::string Get(const std::string& object, const std::string& property) {
    return engine.GetObjectProperty(object, property).value_or("<none>");
  }

  ControlHost host;
  FakeOwner owner;
  InterfaceEngine engine{host, owner};
  FontEngine fonts{host};
};

}  // namespace sw::ui::testing
