// Where the red, green and blue fields of a surface pixel lie, and how colours and 8-bit
// channels are narrowed into them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/frame_view.h"

namespace sw::media {

struct ChannelLayout {
  uint32_t mask = 0;
  int shift = 0;  // index of the lowest set bit of the mask
  int size = 0;   // bits of the field; 8 in 32-bit formats

  uint32_t Max() const { return (1u << size) - 1; }
  uint32_t Field(uint32_t pixel) const { return (pixel >> shift) & Max(); }
  // The field widened to 8 bits, its top bits repeated below so that full stays full.
  uint32_t ToByte(uint32_t pixel) const {
    const uint32_t value = Field(pixel) << (8 - size);
    return value | (value >> size);
  }
  // An 8-bit channel value narrowed to the field and moved into place.
  uint32_t FromByte(uint32_t value) const { return (value >> (8 - size)) << shift; }
};

struct PixelLayout {
  int bit_count = 32;  // 16 or 32
  ChannelLayout red;
  ChannelLayout green;
  ChannelLayout blue;
  std::string name;  // channels from the least significant up, letter and size: "B8G8R8"

  static PixelLayout FromMasks(int bit_count, uint32_t red_mask, uint32_t green_mask,
                               uint32_t blue_mask);
  static PixelLayout For(platform::PixelFormat format);

  int BytesPerPixel() const { return bit_count / 8; }
  uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) const {
    return red.FromByte(r) | green.FromByte(g) | blue.FromByte(b);
  }
  // A game colour (red in bits 0..7, green 8..15, blue 16..23) in this layout.
  uint32_t PackColour(uint32_t colour) const {
    return Pack(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  }
};

}  // namespace sw::media
