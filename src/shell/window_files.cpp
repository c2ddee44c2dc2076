/*
 * Reads the font files and the interface file out of the archive folder into their engines, and
 * joins the picture names both engines ask for.
 */
#include "shell/window_files.h"

#include "shell/data_names.h"

namespace sw::shell {

void LoadFonts(data::FileFolder& folder, ui::FontEngine& fonts,
               const std::function<void(const std::string&)>& report) {
  for (const std::string_view file : kFontFiles) {
    const int index = folder.IndexOfFile(file);
    // A missing font is only reported; the loop goes on with the other font files.
    if (index < 0) {
      report("Can not find font file " + std::string(file) + "!");
      continue;
    }
    fonts.LoadFont(folder.ReadFile(index).Text());
  }
}

void LoadInterfaceFile(data::FileFolder& folder, ui::InterfaceEngine& windows) {
  const int index = folder.IndexOfFile(kInterfaceFile);
  // A missing interface file is skipped without a report.
  if (index >= 0) windows.LoadInterface(folder.ReadFile(index).Text());
}

std::vector<std::string> WindowPictures(const ui::FontEngine& fonts,
                                        const ui::InterfaceEngine& windows) {
  std::vector<std::string> pictures = fonts.GetPictureList();
  const std::vector<std::string> window_pictures = windows.GetPictureList();
  // Names are appended, not merged: a picture named by both a font and a window appears twice.
  pictures.insert(pictures.end(), window_pictures.begin(), window_pictures.end());
  return pictures;
}

}  // namespace sw::shell
