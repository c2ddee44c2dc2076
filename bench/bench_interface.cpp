// The interface engine side by side with what it is built on. Loading an interface file of 40
// windows and 300 objects against reading the same text with the XML reader alone: the load's
// own work (making objects, defaults, the property pass) should cost at most as much again as
// the reading. Drawing a full-screen window with 30 visible objects through the surface engine
// against one plain copy of the whole screen, the floor of any frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/xml_parser.h"
#include "engine/media/surf_engine.h"
#include "engine/ui/graphic_host.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/silent_host.h"
#include "shell/surface_host.h"

namespace {

namespace media = sw::media;
namespace ui = sw::ui;

// Windows take indices 0 to 39 and children 40 to 299, so the file holds exactly kObjects objects,
// the count BM_LoadInterfaceFile checks after each load.
constexpr int kWindows = 40;
constexpr int kObjects = 300;

// Builds one property element on its own line, two tabs deep and ended with CRLF: Prop("Width",
// "120") gives <p n="Width">120</p>.
std::string Prop(const std::string& name, const std::string& value) {
  return "\t\t<p n=\"" + name + "\">" + value + "</p>\r\n";
}

// Every property an object of the interface commonly sets, the place varying with i.
std::string CommonProps(int i, const std::string& picture) {
  // n gives each object its own Style and Tag value. Left and Top stay below 500 and 400: for i =
  // 100, Left is 700 % 500 = 200 and Top is 1100 % 400 = 300.
  const std::string n = std::to_string(i);
  return Prop("Left", std::to_string(i * 7 % 500)) + Prop("Top", std::to_string(i * 11 % 400)) +
         Prop("Width", "120") + Prop("Height", "40") + Prop("Picture", picture) +
         Prop("BumpMapPicture", "") + Prop("BlendingMode", "bmNormal") +
         Prop("AutoSize", i % 3 == 0 ? "asPicture" : "asNone") +
         Prop("PictureHAlign", "phaCenter") + Prop("PictureVAlign", "pvaCenter") +
         Prop("PictureShiftLeft", "1") + Prop("PictureShiftTop", "-1") +
         Prop("PictureAlpha", "230") + Prop("HAlign", i % 4 == 0 ? "haCenter" : "haNone") +
         Prop("VAlign", "vaNone") + Prop("ShiftLeft", "0") + Prop("ShiftTop", "0") +
         Prop("Style", "Style" + n) + Prop("Tag", n) +
         Prop("OnMouseUp", "PlaySound Sound=\"click.ogg\";ShowModal Form=\"WWindow0\";") +
         Prop("SoundMouseDown", "press.ogg");
}

std::string Object(const std::string& class_name, const std::string& name,
                   const std::string& parent, const std::string& props) {
  return "\t<o c=\"" + class_name + "\">\r\n" + Prop("Name", name) + Prop("ParentName", parent) +
         props + "\t</o>\r\n";
}

// 40 windows with pictures and a drag strip, then 260 objects inside them: child windows and
// tab pages, some of them holding objects of their own, and the defaults for all.
std::string MakeInterfaceFile() {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KepInterface Version=\"1.08\">\r\n";
  // The defaults object comes before every window in the text.
  text += "\t<o c=\"TKepDefaults\">\r\n" + Prop("DefLine", "TKepForm;Visible;True") +
          Prop("DefLine", "TKepTabForm;TabGroup;1") + Prop("DefLine", "TKepForm;Style;Plain") +
          "\t</o>\r\n";
  for (int w = 0; w < kWindows; ++w) {
    text += Object("TKepForm", "WWindow" + std::to_string(w), "Screen",
                   CommonProps(w, "Window" + std::to_string(w % 8) + ".png") +
                       Prop("HeadLine", "0;0;800;32;"));
  }
  // Child i belongs to window i % 40, so the 260 children spread over the windows 6 or 7 each.
  for (int i = kWindows; i < kObjects; ++i) {
    const int window = i % kWindows;
    // The last 40 children, i from 260 to 299, nest one level deeper: for i = 260 the window is 20
    // and the parent is WWindow20_Child60, the name child 60 received earlier in the text, so each
    // nested parent appears before its child.
    const bool nested = i >= kObjects - kWindows;
    const std::string parent =
        nested ? "WWindow" + std::to_string(window) + "_Child" + std::to_string(window + kWindows)
               : "WWindow" + std::to_string(window);
    text += Object(i % 2 == 0 ? "TKepForm" : "TKepTabForm",
                   "WWindow" + std::to_string(window) + "_Child" + std::to_string(i), parent,
                   CommonProps(i, "Button" + std::to_string(i % 12) + ".png"));
  }
  return text + "</KepInterface>\r\n";
}

// Generated once on first call; both load benchmarks read the same bytes, and the build stays
// outside any timed loop.
const std::string& InterfaceFile() {
  static const std::string text = MakeInterfaceFile();
  return text;
}

// Pictures have sizes, so that alignment and auto-sizing do their work; nothing is drawn.
class MeasuringHost : public ui::GraphicHost {
 public:
  void Draw(std::string_view, std::string_view, ui::BlendingMode, int, int, uint8_t,
            std::optional<sw::core::Rect>) override {}
  void FillRect(const sw::core::Rect&, uint32_t, uint8_t) override {}
  void DrawColoredAlpha(std::string_view, int, int, uint32_t, uint8_t) override {}
  void DrawGlyphs(std::string_view, std::span<const ui::Glyph>) override {}
  void DrawBumpMap(std::string_view, std::string_view, int, int) override {}
  ui::Size PictureSize(std::string_view) const override { return {96, 32}; }
  ui::Size ScreenSize() const override { return {800, 600}; }
  uint32_t TickCount() const override { return 0; }
  void PlaySound(std::string_view) override {}
  void PostFormDraw(std::string_view) override {}
  std::string ClipboardText() const override { return {}; }
  void SetClipboardText(std::string_view) override {}
};

void BM_XmlParseInterfaceFile(benchmark::State& state) {
  const std::string& text = InterfaceFile();
  for (auto _ : state) {
    sw::core::XmlParser parser;
    parser.LoadFromText(text);
    // Using the result keeps the compiler from dropping the parse as dead work.
    benchmark::DoNotOptimize(parser.LastTag());
  }
  // Reported as bytes per second over the same text as BM_LoadInterfaceFile, so the two rates
  // compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XmlParseInterfaceFile)->Unit(benchmark::kMicrosecond);

void BM_LoadInterfaceFile(benchmark::State& state) {
  const std::string& text = InterfaceFile();
  MeasuringHost host;
  ui::SilentHost owner;
  for (auto _ : state) {
    // A fresh engine each pass, so each load starts with no objects; the host and owner outlive
    // the loop and are shared by all passes.
    ui::InterfaceEngine engine(host, owner);
    engine.LoadInterface(text);
    // Any count other than 300 marks the run failed rather than timing a partial load.
    if (engine.Objects().size() != kObjects) state.SkipWithError("objects missing");
    benchmark::DoNotOptimize(engine.Objects().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadInterfaceFile)->Unit(benchmark::kMicrosecond);

// A soft-edged picture of one colour, alpha from opaque in the middle to clear at the rim.
media::Picture SoftPicture(int width, int height, uint32_t rgb) {
  media::Picture picture{width, height, true,
                         std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // dx and dy run from -1 at one edge through 0 at the centre to just under 1; d takes the
      // larger, so points of equal d form square rings.
      const double dx = (x - width / 2.0) / (width / 2.0);
      const double dy = (y - height / 2.0) / (height / 2.0);
      const double d = std::max(std::fabs(dx), std::fabs(dy));
      uint8_t* p = picture.Pixel(x, y);
      // Colour bytes go lowest first: 0x203040 gives 0x40, 0x30, 0x20.
      p[0] = rgb & 0xFF;
      p[1] = (rgb >> 8) & 0xFF;
      p[2] = (rgb >> 16) & 0xFF;
      // Up to d = 0.9 the pixel is opaque; beyond it alpha falls linearly, e.g. d = 0.95 gives 255
      // * 0.05 * 10 = 127, reaching 0 at d = 1.
      p[3] = d > 0.9 ? static_cast<uint8_t>(255 * (1 - d) * 10) : 255;
    }
  }
  return picture;
}

class DrawingScene {
 public:
  DrawingScene()
      : surfaces_(
            std::make_unique<media::SurfaceEngine>(sw::platform::PixelFormat::kXrgb8888, 800, 600,
                                                   [](const std::string&, const std::string&) {})) {
    // Work surfaces are created before any picture is added; the three pictures are registered
    // under the names the interface text below refers to.
    surfaces_->CreateWorkSurfaces();
    surfaces_->AddPicture("Screen.png", "", SoftPicture(800, 600, 0x203040), true);
    surfaces_->AddPicture("Button.png", "", SoftPicture(96, 32, 0x40A0F0), true);
    surfaces_->AddPicture("Icon.png", "", SoftPicture(48, 48, 0xF0C040), true);
    std::string text =
        "<KepInterface>\r\n" + Object("TKepForm", "WScreen", "Screen",
                                      Prop("Width", "800") + Prop("Height", "600") +
                                          Prop("Picture", "Screen.png") + Prop("Visible", "True"));
    // Thirty children in a grid of 6 columns by 5 rows, 128 pixels apart across and 110 down:
    // child 29 sits at (660, 480). Buttons and icons alternate.
    for (int i = 0; i < 30; ++i) {
      text += Object(
          "TKepForm", "WScreen_" + std::to_string(i), "WScreen",
          Prop("Left", std::to_string(20 + i % 6 * 128)) +
              Prop("Top", std::to_string(40 + i / 6 * 110)) + Prop("AutoSize", "asPicture") +
              Prop("Picture", i % 2 == 0 ? "Button.png" : "Icon.png") + Prop("Visible", "True"));
    }
    engine_.LoadInterface(text + "</KepInterface>\r\n");
    // WScreen is shown once during setup; each timed Draw then works on the same window and its 30
    // children.
    engine_.ShowModal("WScreen");
  }

  void DrawInterface() { engine_.Draw(); }
  void CopyScreen() {
    // Copies Screen.png, which is exactly screen-sized, to the memory surface at (0, 0) with no
    // source rectangle given.
    surfaces_->DrawSurface("Screen.png", media::kMemorySurface, std::nullopt, 0, 0);
  }

 private:
  std::unique_ptr<media::SurfaceEngine> surfaces_;
  // The game's own drawing of windows.
  sw::platform::VirtualTickSource clock_{0, 0};
  // Members are built in declaration order: surfaces_ precedes host_, which is built from it, and
  // host_ and owner_ precede engine_; reordering these fields would hand a host or engine
  // something not yet made.
  sw::shell::SurfaceHost host_{surfaces_, [](std::string_view) {}, clock_};
  ui::SilentHost owner_;
  ui::InterfaceEngine engine_{host_, owner_};
};

DrawingScene& Scene() {
  // Built once on first use and shared by both drawing benchmarks, outside their timed loops.
  static DrawingScene scene;
  return scene;
}

void BM_DrawFullScreenWindow(benchmark::State& state) {
  DrawingScene& scene = Scene();
  for (auto _ : state) scene.DrawInterface();
}
BENCHMARK(BM_DrawFullScreenWindow)->Unit(benchmark::kMicrosecond);

void BM_CopyFullScreen(benchmark::State& state) {
  DrawingScene& scene = Scene();
  for (auto _ : state) scene.CopyScreen();
}
BENCHMARK(BM_CopyFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
