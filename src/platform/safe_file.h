// Files the game writes are never left half-written: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one. Files are read whole.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sw::platform {

// Every byte of the file. Throws std::system_error naming the file when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Throws std::runtime_error naming the file when it cannot be written.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same for a file made of pieces written one after the other, so a large file need not be
// gathered in memory first.
void WriteFileAtomically(const std::filesystem::path& path,
                         std::span<const std::string_view> pieces);

// Whether a file name is that of one of those temporary files: the name of the file written,
// ".tmp-" and six letters or digits.
bool IsWriteTemporary(std::string_view file_name);

// Removes the temporary files that writes cut short by a kill left in `folder` (not below it).
// Only safe while no other process may be writing there. Returns the files removed; a missing
// folder has none.
std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace sw::platform
