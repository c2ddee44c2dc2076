// Files the game writes are never left half-written: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace sw::platform {

// Throws std::runtime_error naming the file when it cannot be written.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same for a file made of pieces written one after the other, so a large file need not be
// gathered in memory first.
void WriteFileAtomically(const std::filesystem::path& path,
                         std::span<const std::string_view> pieces);

}  // namespace sw::platform
