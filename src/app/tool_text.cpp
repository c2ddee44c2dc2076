// starweave-tool text: a caption in one of the game's fonts, wrapped and aligned in a label as
// the windows draw it, written white on a dark picture just large enough, with each laid-out
// line printed: "line<TAB>N<TAB>x,y<TAB>width<TAB>text". With --rich the caption is markup and
// each line is printed whole, its text as shown.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "engine/core/utf8.h"
#include "engine/data/file_folder.h"
#include "engine/media/png_frame_writer.h"
#include "engine/media/surf_engine.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/silent_host.h"
#include "shell/surface_host.h"
#include "shell/window_files.h"

namespace sw::tool {
namespace {

// Colors reach the label as decimal text of these integers. kWhite and kDark read the same in
// either byte order, and kWhite is sent as "16777215".
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDark = 0x202020;
constexpr uint32_t kLinkBlue = 0xFFC080;  // red in the low byte
// Tall enough for any caption before the label takes the height of its lines.
constexpr int32_t kTallest = 1'000'000;

// Defaults: a label 400 pixels wide, left-aligned and plain.
struct TextArgs {
  std::string archive;
  std::string font;
  std::string caption;
  std::string out;
  int32_t width = 400;
  std::string alignment = "taLeft";
  bool rich = false;
};

// Options may appear anywhere among the four positionals. The value lambda takes the next argument
// and advances i past it.
TextArgs ParseTextArgs(const ToolArgs& args) {
  TextArgs parsed;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--width") {
      const std::string& width = value();
      try {
        parsed.width = ui::ParseCoordinate(width);
      } catch (const std::exception&) {
        throw UsageError("--width takes a number of pixels, not " + width);
      }
      // ParseCoordinate may accept zero or a negative number, so the width is checked here
      // separately.
      if (parsed.width < 1) throw UsageError("--width must be at least 1");
    } else if (arg == "--align") {
      const std::string& name = value();
      if (name != "left" && name != "center" && name != "right" && name != "justify") {
        throw UsageError("--align takes left, center, right or justify");
      }
      // The option becomes the engine's alignment name by upper-casing the first letter: "center"
      // gives 'c' - 'a' + 'A' = 'C', so "taCenter". "justify" gives "taJustify".
      parsed.alignment =
          "ta" + std::string(1, static_cast<char>(name[0] - 'a' + 'A')) + name.substr(1);
    } else if (arg == "--rich") {
      parsed.rich = true;
    } else if (arg.starts_with("--")) {
      throw UsageError("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 4) throw UsageError("expects an archive, a font, a text and a PNG file");
  parsed.archive = positional[0];
  parsed.font = positional[1];
  parsed.caption = positional[2];
  parsed.out = positional[3];
  return parsed;
}

// Writes one tab-separated row with the line's UTF-16 text converted to UTF-8.
void PrintLine(size_t index, int32_t x, int32_t y, int32_t width, std::u16string_view text) {
  std::printf("line\t%zu\t%d,%d\t%d\t%s\n", index, x, y, width, core::Utf8FromUtf16(text).c_str());
}

// Prints the lines and gives the bottom of the last one.
int32_t ListLines(ui::Label& label, const ui::Font& font) {
  // With no lines the result stays 0.
  int32_t bottom = 0;
  // Rich lines are placed relative to the layout. For example, TextShiftTop 4, line.y 30 and
  // LayoutOffset 10 give top 24.
  if (const auto* rich = dynamic_cast<const ui::RichLabel*>(&label)) {
    const int32_t offset = rich->LayoutOffset();
    for (size_t i = 0; i < rich->RichLines().size(); ++i) {
      const ui::RichLine& line = rich->RichLines()[i];
      const int32_t top = rich->TextShiftTop() + line.y - offset;
      PrintLine(i, rich->TextShiftLeft() + line.x, top, line.width, line.Text());
      // The bottom is overwritten on each pass, so the value returned belongs to the last line.
      bottom = top + line.height;
    }
    return bottom;
  }
  for (size_t i = 0; i < label.Lines().size(); ++i) {
    const ui::LabelLine& line = label.Lines()[i];
    PrintLine(i, line.x, line.y, line.width, line.text);
    // Plain lines carry no height of their own, so the font's height is added to the last line's
    // y.
    bottom = line.y + font.Height();
  }
  return bottom;
}

// The label is laid out first at kTallest to measure it. The surface engine is created only after
// that, at the measured size, and the label is drawn into it last.
int DrawText(const ToolArgs& args) {
  const TextArgs parsed = ParseTextArgs(args);
  data::FileFolder folder = data::FileFolder::OpenFolder(parsed.archive);
  // The host draws nowhere until the picture's size is known.
  std::unique_ptr<media::SurfaceEngine> surfaces;
  // A clock fixed at zero keeps anything time-driven at its starting state.
  const platform::VirtualTickSource clock(0, 0);
  shell::SurfaceHost host(
      surfaces, [](std::string_view) {}, clock);
  ui::SilentHost owner;
  ui::InterfaceEngine engine(host, owner);
  ui::FontEngine fonts(host);
  engine.SetFonts(&fonts);
  bool fonts_missing = false;
  // Any message from font loading counts as a failure. Every message is printed before the return
  // below.
  shell::LoadFonts(folder, fonts, [&](const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", parsed.archive.c_str(), line.c_str());
    fonts_missing = true;
  });
  if (fonts_missing) return 1;
  const ui::Font* font = fonts.FindFont(parsed.font);
  if (font == nullptr) {
    std::fprintf(stderr, "%s: no such font\n", parsed.font.c_str());
    return 1;
  }

  engine.CreateObject("Text", "", parsed.rich ? "TKepRichLabel" : "TKepLabel");
  ui::Label& label = static_cast<ui::Label&>(*engine.FindObject("Text"));
  // Every value is passed as text, so width 400 becomes "400".
  for (const auto& [property, value] :
       {std::pair<std::string, std::string>{"FontName", parsed.font},
        {"Width", std::to_string(parsed.width)},
        {"Height", std::to_string(kTallest)},
        {"Alignment", parsed.alignment},
        {"Color", std::to_string(kWhite)},
        {"Visible", "True"},
        {"Caption", parsed.caption}}) {
    engine.SetObjectProperty("Text", property, value);
  }
  if (parsed.rich) engine.SetObjectProperty("Text", "LinkColor", std::to_string(kLinkBlue));
  // The max keeps an empty caption at a one-pixel-high picture. The label then shrinks from
  // kTallest to the measured height.
  const int32_t height = std::max(1, ListLines(label, *font));
  label.SetHeight(height);

  surfaces =
      std::make_unique<media::SurfaceEngine>(platform::PixelFormat::kXrgb8888, parsed.width, height,
                                             [](const std::string& text, const std::string&) {
                                               std::fprintf(stderr, "%s\n", text.c_str());
                                             });
  surfaces->CreateWorkSurfaces();
  // The font engine's picture list is loaded, since the label draws from those pictures.
  surfaces->LoadPictures(folder, fonts.GetPictureList());
  // The whole picture is filled with opaque kDark first, so the white text is drawn over a solid
  // background.
  surfaces->FillRectAlpha(media::kMemorySurface, {0, 0, parsed.width, height}, kDark, 255);
  label.Draw();
  media::WriteFramePng(surfaces->View(media::kMemorySurface), parsed.out);
  return 0;
}

// This registers the text command before main runs.
const ToolCommandRegistration kText(
    {"text", "ARCHIVE FONT TEXT OUT.png [--width N] [--align left|center|right|justify] [--rich]",
     DrawText});

}  // namespace
}  // namespace sw::tool
