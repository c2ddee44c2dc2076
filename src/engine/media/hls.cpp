/*
 * Converts between 8-bit RGB and integer HLS on the 0..240 scale, and shifts a colour by
 * converting it to HLS and back. Most divisions add half the divisor first, so they round to
 * nearest. RgbToHls takes lightness from the mean of the highest and lowest channel, and hue from
 * which channel is highest. HlsToRgb builds two levels from lightness and saturation, then reads
 * each channel off one hue ramp at offsets a third of the circle apart.
 */
#include "engine/media/hls.h"

#include <algorithm>

namespace sw::media {

namespace {

// 160 is the hue given to greys, because when high equals low no hue can be derived.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// Hue is first wrapped by one turn, so inputs from -240 to 480 work. The result rises from n1 to
// n2 over 0..40, holds n2 up to 120, falls back over 120..160 and stays n1 after that; adding
// kHlsMax/12 rounds each step.
int HueToRgb(int n1, int n2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3) {
    return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  }
  return n1;
}

int ToChannel(int value) {
  return std::clamp((value * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
}

}  // namespace

Hls RgbToHls(Rgb rgb) {
  const int high = std::max({rgb.red, rgb.green, rgb.blue});
  const int low = std::min({rgb.red, rgb.green, rgb.blue});
  Hls hls;
  // Example: pure red (255, 0, 0) gives (255*240 + 255) / 510 = 120, and white gives 240.
  hls.lightness = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  if (high == low) {
    hls.hue = kUndefinedHue;
    return hls;
  }
  const int spread = high - low;
  if (hls.lightness <= kHlsMax / 2) {
    hls.saturation = (spread * kHlsMax + (high + low) / 2) / (high + low);
  } else {
    const int rest = 2 * kRgbMax - high - low;
    hls.saturation = (spread * kHlsMax + rest / 2) / rest;
  }
  // This is how far a channel sits below high, in sixths of the circle, rounded. For pure red,
  // delta(green) and delta(blue) are both (255*40 + 127) / 255 = 40, so the hue is 0.
  const auto delta = [&](int channel) {
    return ((high - channel) * (kHlsMax / 6) + spread / 2) / spread;
  };
  if (rgb.red == high) {
    hls.hue = delta(rgb.blue) - delta(rgb.green);
  } else if (rgb.green == high) {
    hls.hue = kHlsMax / 3 + delta(rgb.red) - delta(rgb.blue);
  } else {
    hls.hue = kHlsMax * 2 / 3 + delta(rgb.green) - delta(rgb.red);
  }
  // A red-high colour with blue above green comes out negative and is wrapped here. The clamps
  // then keep any rounding overshoot inside the scale.
  if (hls.hue < 0) hls.hue += kHlsMax;
  if (hls.hue > kHlsMax) hls.hue -= kHlsMax;
  hls.hue = std::clamp(hls.hue, 0, kHlsMax);
  hls.saturation = std::clamp(hls.saturation, 0, kHlsMax);
  hls.lightness = std::clamp(hls.lightness, 0, kHlsMax);
  return hls;
}

Rgb HlsToRgb(Hls hls) {
  if (hls.saturation == 0) {
    // Unlike ToChannel, this branch truncates instead of rounding.
    const int grey = std::clamp(hls.lightness * kRgbMax / kHlsMax, 0, kRgbMax);
    return {grey, grey, grey};
  }
  const int l = hls.lightness, s = hls.saturation;
  const int magic2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                      : l + s - (l * s + kHlsMax / 2) / kHlsMax;
  // magic2 is the upper level and magic1 the lower one; their mean equals the lightness.
  const int magic1 = 2 * l - magic2;
  return {ToChannel(HueToRgb(magic1, magic2, hls.hue + kHlsMax / 3)),
          ToChannel(HueToRgb(magic1, magic2, hls.hue)),
          ToChannel(HueToRgb(magic1, magic2, hls.hue - kHlsMax / 3))};
}

Rgb ShiftHls(Rgb rgb, int hue, int lightness, int saturation) {
  Hls hls = RgbToHls(rgb);
  // Taking the shift modulo kHlsMax bounds it, and the second modulo after adding kHlsMax makes
  // negative sums positive. Example: hue 20 shifted by -50 gives -30, then 210, then 210.
  hls.hue = ((hls.hue + hue % kHlsMax) % kHlsMax + kHlsMax) % kHlsMax;
  // The shift is clamped first so that adding it cannot overflow.
  hls.lightness = std::clamp(hls.lightness + std::clamp(lightness, -kHlsMax, kHlsMax), 0, kHlsMax);
  hls.saturation =
      std::clamp(hls.saturation + std::clamp(saturation, -kHlsMax, kHlsMax), 0, kHlsMax);
  return HlsToRgb(hls);
}

}  // namespace sw::media
