#include "shell/window_files.h"

#include "shell/data_names.h"

namespace sw::shell {

void LoadFonts(data::FileFolder& folder, ui::FontEngine& fonts,
               const std::function<void(const std::string&)>& report) {
  for (const std::string_view file : kFontFiles) {
    const int index = folder.IndexOfFile(file);
    if (index < 0) {
      report("Can not find font file " + std::string(file) + "!");
      continue;
    }
    fonts.LoadFont(folder.ReadFile(index).Text());
  }
}

void LoadInterfaceFile(data::FileFolder& folder, ui::InterfaceEngine& windows) {
  const int index = folder.IndexOfFile(kInterfaceFile);
  if (index >= 0) windows.LoadInterface(folder.ReadFile(index).Text());
}

}  // namespace sw::shell
