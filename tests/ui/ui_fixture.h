// A headless host and owner for the interface engine, and a way to write interface files in
// tests without pages of XML.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/graphic_host.h"
#include "engine/ui/interface_engine.h"

namespace sw::ui::testing {

// Turns every drawing, sound and form post into one text line in `log`, so tests can compare exact
// output. Picture sizes come from `pictures`, which tests fill before loading.
class FakeHost : public GraphicHost {
 public:
  // The second picture name and the blending mode are left out of the line. A source rectangle,
  // when given, is appended as "from left,top,right,bottom".
  void Draw(std::string_view picture, std::string_view, BlendingMode, int x, int y, uint8_t alpha,
            std::optional<core::Rect> source) override {
    std::string line = "draw " + std::string(picture) + " " + std::to_string(x) + "," +
                       std::to_string(y) + " " + std::to_string(alpha);
    if (source) {
      line += " from " + std::to_string(source->left) + "," + std::to_string(source->top) + "," +
              std::to_string(source->right) + "," + std::to_string(source->bottom);
    }
    log.push_back(line);
  }
  void FillRect(const core::Rect& rect, uint32_t colour, uint8_t alpha) override {
    log.push_back("fill " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                  std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " " +
                  std::to_string(colour) + " " + std::to_string(alpha));
  }
  void DrawColoredAlpha(std::string_view picture, int x, int y, uint32_t colour,
                        uint8_t alpha) override {
    log.push_back("tint " + std::string(picture) + " " + std::to_string(x) + "," +
                  std::to_string(y) + " " + std::to_string(colour) + " " + std::to_string(alpha));
  }
  // Each glyph as "x,y:left,top,right,bottom".
  void DrawGlyphs(std::string_view picture, std::span<const Glyph> glyphs) override {
    std::string line = "glyphs " + std::string(picture);
    for (const Glyph& glyph : glyphs) {
      line += " " + std::to_string(glyph.x) + "," + std::to_string(glyph.y) + ":" +
              std::to_string(glyph.source.left) + "," + std::to_string(glyph.source.top) + "," +
              std::to_string(glyph.source.right) + "," + std::to_string(glyph.source.bottom);
    }
    log.push_back(line);
  }
  void DrawBumpMap(std::string_view picture, std::string_view bump, int x, int y) override {
    log.push_back("bump " + std::string(picture) + " " + std::string(bump) + " " +
                  std::to_string(x) + "," + std::to_string(y));
  }
  // A picture missing from the map reports a value-initialised Size instead of failing.
  Size PictureSize(std::string_view picture) const override {
    const auto found = pictures.find(std::string(picture));
    return found == pictures.end() ? Size{} : found->second;
  }
  Size ScreenSize() const override { return screen; }
  // Time moves only when a test changes `now`.
  uint32_t TickCount() const override { return now; }
  void PlaySound(std::string_view sound) override { log.push_back("sound " + std::string(sound)); }
  void PostFormDraw(std::string_view form) override { log.push_back("post " + std::string(form)); }
  std::string ClipboardText() const override { return clipboard; }
  // The clipboard lives only in this object, so a copy can be read back by ClipboardText.
  void SetClipboardText(std::string_view text) override { clipboard = text; }

  std::map<std::string, Size> pictures;
  Size screen{800, 600};
  uint32_t now = 0;
  std::string clipboard;
  std::vector<std::string> log;
};

// Records method calls with their sender, and shown and hidden windows, in its own log. CallMethod
// always reports success.
class FakeOwner : public InterfaceOwner {
 public:
  bool CallMethod(std::string_view method, std::string_view sender) override {
    log.push_back("method " + std::string(method) + " from " + std::string(sender));
    return true;
  }
  void WindowShown(std::string_view form) override { log.push_back("show " + std::string(form)); }
  void WindowHidden(std::string_view form) override { log.push_back("hide " + std::string(form)); }

  std::vector<std::string> log;
};

using Props = std::vector<std::pair<std::string, std::string>>;

// One "o" tag of class `class_name` with the properties in order.
inline std::string Obj(const std::string& class_name, const Props& props) {
  // Names and values are pasted into the XML as written. Values with double quotes, such as
  // scripts, sit in element text.
  std::string text = "<o c=\"" + class_name + "\">";
  for (const auto& [name, value] : props) text += "<p n=\"" + name + "\">" + value + "</p>";
  return text + "</o>\n";
}

// The Version attribute is written only when `version` is not empty.
inline std::string Li(std::initializer_list<std::string> objects, std::string version = "") {
  std::string text =
      version.empty() ? "<KepInterface>\n" : "<KepInterface Version=\"" + version + "\">\n";
  for (const std::string& object : objects) text += object;
  return text + "</KepInterface>\n";
}

// A window of the screen's top level.
inline std::string Window(const std::string& name, Props more = {},
                          const std::string& class_name = "TKepForm") {
  // Name and ParentName "Screen" come first, then the caller's properties in their order.
  Props props{{"Name", name}, {"ParentName", "Screen"}};
  props.insert(props.end(), more.begin(), more.end());
  return Obj(class_name, props);
}

// An object inside a window.
inline std::string Child(const std::string& name, const std::string& parent, Props more = {},
                         const std::string& class_name = "TKepForm") {
  // The same as Window, with the given parent in place of "Screen".
  Props props{{"Name", name}, {"ParentName", parent}};
  props.insert(props.end(), more.begin(), more.end());
  return Obj(class_name, props);
}

struct EngineFixture {
  FakeHost host;
  FakeOwner owner;
  // Members are built in declaration order, so host and owner exist before the engine that refers
  // to them. They are destroyed after it.
  InterfaceEngine engine{host, owner};

  std::string Get(const std::string& object, const std::string& property) {
    return engine.GetObjectProperty(object, property).value_or("<none>");
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    // Form names are listed in the order ModalStack returns them.
    for (const Form* form : engine.ModalStack()) names.push_back(form->Name());
    return names;
  }
};

}  // namespace sw::ui::testing
