// Rich labels and hints in a window, with two test fonts: "KepUnicode", every character 10
// pixels wide and 16 high, and "Wide", 20 wide and 24 high. The host logs each text's colour
// and alpha with its glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/font_engine.h"
#include "engine/ui/rich_label.h"
#include "ui/ui_fixture.h"

namespace sw::ui::testing {

class ColourHost : public FakeHost {
 public:
  void DrawGlyphs(std::string_view picture, std::span<const Glyph> glyphs) override {
    FakeHost::DrawGlyphs(picture, glyphs);
    log.back() += " colour " + std::to_string(glyphs.front().colour) + " alpha " +
                  std::to_string(glyphs.front().alpha);
  }
};

inline std::string TestFont(const std::string& name, int width, int height) {
  std::string metrics = "0:0:0:0:" + std::to_string(width) + ":0";
  for (char16_t c : u" abcdefghx{}$") {
    metrics += "," + std::to_string(static_cast<int>(c)) + ":0:0:0:" + std::to_string(width) + ":0";
  }
  return "<Font><Name>" + name + "</Name><Height>" + std::to_string(height) + "</Height><Picture>" +
         name + ".png</Picture><Metrics>" + metrics + "</Metrics></Font>";
}

struct RichFixture {
  RichFixture() {
    fonts.LoadFont(TestFont("KepUnicode", 10, 16));
    fonts.LoadFont(TestFont("Wide", 20, 24));
    engine.SetFonts(&fonts);
  }
  // The object "W_R" of the class in window "W", the caption set last.
  template <class T = RichLabel>
  T& Make(const std::string& caption, Props more = {},
          const std::string& class_name = "TKepRichLabel") {
    Props props{{"Width", "50"}, {"Height", "100"}, {"Visible", "True"}};
    props.insert(props.end(), more.begin(), more.end());
    props.emplace_back("Caption", caption);
    engine.LoadInterface(Li({Window("W", {{"Width", "800"}, {"Height", "600"}}),
                             Child("W_R", "W", props, class_name)}));
    return static_cast<T&>(*engine.FindObject("W_R"));
  }
  // Each line as "text@x,y".
  static std::vector<std::string> Lines(const RichLabel& label) {
    std::vector<std::string> lines;
    for (const RichLine& line : label.RichLines()) {
      const std::u16string text = line.Text();
      lines.push_back(std::string(text.begin(), text.end()) + "@" + std::to_string(line.x) + "," +
                      std::to_string(line.y));
    }
    return lines;
  }
  // Each segment of a line as "text@x:font:colour", the colour "-" for the label's own.
  static std::vector<std::string> Segments(const RichLine& line) {
    std::vector<std::string> segments;
    for (const RichSegment& segment : line.segments) {
      segments.push_back(std::string(segment.text.begin(), segment.text.end()) + "@" +
                         std::to_string(segment.x) + ":" + segment.font_name + ":" +
                         (segment.colour ? std::to_string(*segment.colour) : "-"));
    }
    return segments;
  }

  ColourHost host;
  FakeOwner owner;
  InterfaceEngine engine{host, owner};
  FontEngine fonts{host};
};

}  // namespace sw::ui::testing
