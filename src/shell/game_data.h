// The working copy of the game's data archive, made from the shipped one.
#pragma once

#include <filesystem>

#include "engine/media/png_morf.h"

namespace sw::shell {

// Makes cache_dir/temp/game.zxc from the shipped archive unless a copy made from the same
// shipped file (same size and modification time) is already there: the packed pictures are
// unpacked and the auto-images rendered, on `threads` threads, with progress reported to
// on_progress. The copy is only ever complete: a start killed or failing halfway leaves no
// working copy, and the next start makes it again. Throws media::MorfError "Can not find file
// " + path + "!" without a shipped archive. Returns the path of the working copy.
std::filesystem::path ExtractGameData(const std::filesystem::path& shipped_archive,
                                      const std::filesystem::path& cache_dir,
                                      const media::MorfProgress& on_progress = {}, int threads = 1);

}  // namespace sw::shell
