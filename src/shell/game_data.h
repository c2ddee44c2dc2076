// The working copy of the game's data archive, made from the shipped one.
#pragma once

#include <filesystem>

namespace sw::shell {

// Makes cache_dir/temp/game.zxc from the shipped archive unless a copy made from the same
// shipped file (same size and modification time) is already there. The copy is only ever
// complete: a start killed halfway leaves no working copy, and the next start makes it again.
// Returns the path of the working copy.
std::filesystem::path ExtractGameData(const std::filesystem::path& shipped_archive,
                                      const std::filesystem::path& cache_dir);

}  // namespace sw::shell
