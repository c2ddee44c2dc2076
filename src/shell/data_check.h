// Checks a distribution against the names the game looks up, so that a missing picture or
// file shows at build time instead of as an invisible piece or a failed start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sw::shell {

// Every name the code looks up (data_names.h, effect_files.h) and every name the data leads to
// (the pieces of FishkaTypes.xml, the levels from Level1.xml on, the pictures each level and
// effect names) that the
// distribution in `dist_dir` (game.zxc and the files beside it) lacks, one line each:
// "NAME: missing, needed by WHO", or what else is wrong with it. Empty when all is there.
std::vector<std::string> CheckDistribution(const std::filesystem::path& dist_dir);

// The start-up picture list for an archive folder being staged: the cursor, the default
// font's picture, every picture the code names, the other fonts' pictures, then the pictures of
// the effects the code names; CR LF line ends. Throws std::runtime_error listing every listed
// picture the folder lacks.
std::string MakeSurfaceList(const std::filesystem::path& stage_dir);

}  // namespace sw::shell
