/*
 * Converts between UTF-8 and UTF-16 one character at a time, with U+FFFD standing in for anything
 * that cannot be converted, so neither direction ever fails.
 */
#include "engine/core/utf8.h"

#include <cstdint>

namespace sw::core {

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    uint32_t code = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    // The lead byte gives the count of continuation bytes: F0-F7 three, E0-EF two, C0-DF one;
    // 80-BF and F8-FF start no character.
    if (code >= 0xF0 && code < 0xF8) {
      code &= 0x07;
      extra = 3;
    } else if (code >= 0xE0 && code < 0xF0) {
      code &= 0x0F;
      extra = 2;
    } else if (code >= 0xC0 && code < 0xE0) {
      code &= 0x1F;
      extra = 1;
    } else if (code >= 0x80) {
      code = 0xFFFD;  // a stray continuation byte or a byte no character starts with
    }
    for (int i = 0; i < extra; ++i) {
      // On a missing continuation byte the offending byte is not consumed, so it is decoded again
      // as the start of the next character.
      if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
        code = 0xFFFD;
        break;
      }
      code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    // Above 16 bits the code splits into a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D
    // and 0xDE00.
    if (code >= 0x10000 && code <= 0x10FFFF) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      // Leads F4-F7 can decode past U+10FFFF, which has no UTF-16 form.
      out.push_back(code > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(code));
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = text[i];
    // A high surrogate joins only with a following low one; otherwise either half alone becomes
    // U+FFFD, written as three bytes.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace sw::core
