// Writes a frame as an RGB PNG file, for frame dumps and inspection.
#pragma once

#include <filesystem>

#include "platform/frame_view.h"

namespace sw::media {

// Throws std::runtime_error naming the file on failure; never leaves a half-written file.
void WriteFramePng(const platform::FrameView& frame, const std::filesystem::path& path);

}  // namespace sw::media
