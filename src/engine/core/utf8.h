// Text between the 8-bit UTF-8 of files and the 16-bit characters of labels and fonts.
#pragma once

#include <string>
#include <string_view>

namespace sw::core {

// Characters beyond 16 bits become surrogate pairs; malformed bytes become U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace sw::core
