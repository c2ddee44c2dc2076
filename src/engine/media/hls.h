// The classic integer HLS conversion: hue, lightness and saturation each on a scale of 0..240.
#pragma once

#include <cstdint>

namespace sw::media {

inline constexpr int kHlsMax = 240;
inline constexpr int kRgbMax = 255;

struct Hls {
  int hue = 0;
  int lightness = 0;
  int saturation = 0;
  bool operator==(const Hls&) const = default;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A grey has hue 160 and saturation 0.
Hls RgbToHls(Rgb rgb);
Rgb HlsToRgb(Hls hls);
// Shifts a colour in HLS: the hue turns round the circle, lightness and saturation stop at
// the ends of their scale.
Rgb ShiftHls(Rgb rgb, int hue, int lightness, int saturation);

}  // namespace sw::media
