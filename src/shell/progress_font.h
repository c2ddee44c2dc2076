// The default font for the first start's progress window, read from the shipped archive before
// the working archive exists.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/progress_window.h"

namespace sw::shell {

// None when the archive lacks the font or its picture, or either is damaged: the window then
// shows no text line.
std::optional<platform::ProgressFont> ReadProgressFont(const std::filesystem::path& archive);

}  // namespace sw::shell
