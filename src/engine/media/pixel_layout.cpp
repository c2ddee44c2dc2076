/*
 * Builds a PixelLayout from channel masks. Each channel's shift is its mask's lowest set bit, and
 * its size is the count of set bits in 16-bit formats or 8 otherwise. The name lists the channels
 * from the lowest shift up.
 */
#include "engine/media/pixel_layout.h"

#include <algorithm>
#include <array>
#include <bit>

namespace sw::media {

namespace {

// A mask with no set bit up to highest_bit gets shift 0.
int LowestSetBit(uint32_t mask, int highest_bit) {
  for (int bit = 0; bit <= highest_bit; ++bit) {
    if ((mask >> bit) & 1u) return bit;
  }
  return 0;
}

}  // namespace

PixelLayout PixelLayout::FromMasks(int bit_count, uint32_t red_mask, uint32_t green_mask,
                                   uint32_t blue_mask) {
  PixelLayout layout;
  layout.bit_count = bit_count;
  const bool narrow = bit_count == 16;
  for (auto [channel, mask] :
       {std::pair{&layout.red, red_mask}, std::pair{&layout.green, green_mask},
        std::pair{&layout.blue, blue_mask}}) {
    channel->mask = mask;
    channel->shift = LowestSetBit(mask, narrow ? 14 : 31);
    // Example: 0x07E0 gives shift 5 and size 6, and 0xF800 gives shift 11 and size 5.
    channel->size = narrow ? std::popcount(mask & 0xFFFFu) : 8;
  }
  std::array<std::pair<const ChannelLayout*, char>, 3> order = {
      std::pair{&layout.red, 'R'}, std::pair{&layout.green, 'G'}, std::pair{&layout.blue, 'B'}};
  // A stable sort keeps the R, G, B order among equal shifts, such as empty masks that all get
  // shift 0.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first->shift < b.first->shift; });
  for (const auto& [channel, letter] : order) {
    layout.name += letter;
    // For RGB565 this gives "B5G6R5", and for the 32-bit masks "B8G8R8".
    layout.name += static_cast<char>('0' + channel->size);
  }
  return layout;
}

PixelLayout PixelLayout::For(platform::PixelFormat format) {
  // Every other format takes the 32-bit layout.
  if (format == platform::PixelFormat::kRgb565) return FromMasks(16, 0xF800, 0x07E0, 0x001F);
  return FromMasks(32, 0x00FF0000, 0x0000FF00, 0x000000FF);
}

}  // namespace sw::media
