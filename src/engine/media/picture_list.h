// The list of pictures the game loads at start ("surfaces.dat"): one file name a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/file_folder.h"

namespace sw::media {

inline constexpr const char* kSurfaceListName = "surfaces.dat";

// The names in the folder entry, blanks and line ends trimmed, empty lines left out; no
// names when the folder has no such entry. The archive's errors pass through.
std::vector<std::string> ReadPictureList(data::FileFolder& folder,
                                         std::string_view entry_name = kSurfaceListName);

}  // namespace sw::media
