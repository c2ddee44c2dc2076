// Picture file names: the last three letters, lowered, choose the loader ("png" with a mask,
// "jpg" without).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/string_functions.h"

namespace sw::media {

inline std::string PictureKind(std::string_view file_name) {
  return core::AsciiLower(file_name.size() >= 3 ? file_name.substr(file_name.size() - 3)
                                                : file_name);
}

}  // namespace sw::media
