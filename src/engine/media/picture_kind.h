// Picture file names: the last three letters, lowered, choose the loader ("png" with a mask,
// "jpg" without).
#pragma once

#include <string>
#include <string_view>

namespace sw::media {

// Lower case for 'A'..'Z' only; other bytes stay as they are.
inline std::string AsciiLower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

inline std::string PictureKind(std::string_view file_name) {
  return AsciiLower(file_name.size() >= 3 ? file_name.substr(file_name.size() - 3) : file_name);
}

}  // namespace sw::media
