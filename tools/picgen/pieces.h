// The piece pictures: every layer template of a type drawn in every colour of the palette, and
// the ghost pictures of the ring type, one per layer combination.
#pragma once

#include <filesystem>

namespace sw::content {

// Reads folder/palette.txt and the layer templates beside it; writes the pictures to out_dir.
void MakePieces(const std::filesystem::path& folder, const std::filesystem::path& out_dir);

}  // namespace sw::content
