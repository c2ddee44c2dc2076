// The windows' files of the archive: the three fonts and the interface file, read the same way
// by the game and by the tools that draw its windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/interface_engine.h"

namespace sw::shell {

// A font file missing from the archive is reported and left out; a damaged one throws.
void LoadFonts(data::FileFolder& folder, ui::FontEngine& fonts,
               const std::function<void(const std::string&)>& report);
// "Starweave.li" when the archive holds it; a damaged one throws its fault.
void LoadInterfaceFile(data::FileFolder& folder, ui::InterfaceEngine& windows);
// The pictures the fonts name, then those the windows name.
std::vector<std::string> WindowPictures(const ui::FontEngine& fonts,
                                        const ui::InterfaceEngine& windows);

}  // namespace sw::shell
