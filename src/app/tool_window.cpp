// starweave-tool window: a window of the archive's interface file drawn over a black screen as
// the game draws it, with the windows shown before it below, to look at screens without
// playing to them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "engine/data/file_folder.h"
#include "engine/media/png_frame_writer.h"
#include "engine/media/surf_engine.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/silent_host.h"
#include "shell/data_names.h"
#include "shell/game_state.h"
#include "shell/surface_host.h"
#include "shell/window_files.h"

namespace sw::tool {
namespace {

// Each --show value is collected in order, and any other "--" argument is rejected.
int DrawWindow(const ToolArgs& args) {
  std::vector<std::string> positional;
  std::vector<std::string> shown;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--show") {
      if (i + 1 == args.size()) throw UsageError("missing value for --show");
      shown.push_back(args[++i]);
    } else if (args[i].starts_with("--")) {
      throw UsageError("unknown option " + args[i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 3) throw UsageError("expects an archive, a window and a PNG file");
  const std::string& window = positional[1];
  // The named window goes after every --show, so it is shown last and ends on top of the stack.
  shown.push_back(window);

  data::FileFolder folder = data::FileFolder::OpenFolder(positional[0]);
  // A negative index means the interface file is missing. This is checked before any engine is
  // built.
  if (folder.IndexOfFile(shell::kInterfaceFile) < 0) {
    std::fprintf(stderr, "%s: the archive holds no %s\n", positional[0].c_str(),
                 std::string(shell::kInterfaceFile).c_str());
    return 1;
  }
  // The engine is screen-sized, so the PNG covers the whole game screen.
  auto surfaces = std::make_unique<media::SurfaceEngine>(
      platform::PixelFormat::kXrgb8888, shell::kScreenWidth, shell::kScreenHeight,
      [](const std::string& text, const std::string&) {
        std::fprintf(stderr, "%s\n", text.c_str());
      });
  surfaces->CreateWorkSurfaces();
  // Animations show their first frames.
  const platform::VirtualTickSource clock(0, 0);
  shell::SurfaceHost host(
      surfaces, [](std::string_view) {}, clock);
  // The windows' scripts call the game's handlers; here nothing answers them.
  ui::SilentHost owner;
  ui::FontEngine fonts(host);
  ui::InterfaceEngine windows(host, owner);
  windows.SetFonts(&fonts);
  shell::LoadFonts(folder, fonts,
                   [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  shell::LoadInterfaceFile(folder, windows);
  const std::vector<std::string> pictures = shell::WindowPictures(fonts, windows);
  const std::vector<std::string> loaded = surfaces->LoadPictures(folder, pictures);
  // A short count triggers a per-name check, so each missing picture is named. Drawing still goes
  // on without them.
  if (loaded.size() != pictures.size()) {
    for (const std::string& picture : pictures) {
      if (surfaces->IndexOfSurface(picture) < 0) {
        std::fprintf(stderr, "%s: not in the archive\n", picture.c_str());
      }
    }
  }
  windows.RefreshAll();
  // For example, "--show A --show B X" shows A, then B, then X. If the top form after a ShowModal
  // is not the name just asked for, the command fails with 1 before any PNG is written.
  for (const std::string& name : shown) {
    windows.ShowModal(name);
    if (windows.TopForm() == nullptr || windows.TopForm()->Name() != name) {
      std::fprintf(stderr, "%s: no such window\n", name.c_str());
      return 1;
    }
  }
  // Every shown window is drawn into the memory surface before it is saved.
  windows.Draw();
  media::WriteFramePng(surfaces->View(media::kMemorySurface), positional[2]);
  // Afterwards each form on the modal stack is printed as "name<TAB>left,top,width,height" in
  // screen coordinates.
  for (const ui::Form* form : windows.ModalStack()) {
    std::printf("%s\t%d,%d,%d,%d\n", form->Name().c_str(), form->AbsLeft(), form->AbsTop(),
                form->Width(), form->Height());
  }
  return 0;
}

// This registers the window command before main runs.
const ToolCommandRegistration kWindow({"window", "ARCHIVE WINDOW OUT.png [--show WINDOW]...",
                                       DrawWindow});

}  // namespace
}  // namespace sw::tool
