// Free space for the game's own files.
#pragma once

#include <cstdint>
#include <filesystem>

namespace sw::ui {

// Bytes free for the user on the file system that holds `path`; -1 when it cannot be asked.
int64_t DiskFreeSpace(const std::filesystem::path& path);

}  // namespace sw::ui
