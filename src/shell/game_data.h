// The working copy of the game's data archive, made from the shipped one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/media/png_morf.h"

namespace sw::shell {

// A line for the run log.
using GameDataLog = std::function<void(const std::string& line)>;

// Makes cache_dir/temp/game.zxc from the shipped archive unless the copy there was made from
// the same shipped file (same size and modification time) and is still whole (the size and
// checksum recorded when it was written): the packed pictures are unpacked and the auto-images
// rendered, on `threads` threads, with progress reported to on_progress. Returns the path of
// the working copy.
//
// One start at a time checks and makes the copy, under a lock in the temp folder; a start that
// comes meanwhile waits for it. A new copy replaces the old one only when complete, by a
// rename, so a game running on the old one always finds a whole file at the path, and a failed
// or killed conversion leaves the old one as it was. Temporary files of a conversion that was
// killed are removed. A wait, anything removed and why a copy that was there is made again are
// told to on_log; a first start tells nothing.
//
// Throws media::MorfError "Can not find file " + path + "!" without a shipped archive.
std::filesystem::path ExtractGameData(const std::filesystem::path& shipped_archive,
                                      const std::filesystem::path& cache_dir,
                                      const media::MorfProgress& on_progress = {}, int threads = 1,
                                      const GameDataLog& on_log = {});

}  // namespace sw::shell
