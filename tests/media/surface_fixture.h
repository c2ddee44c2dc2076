// Helpers shared by the media tests: an engine whose log lines are kept, and moving pictures
// between the engine's surfaces and the reference's images.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "blit_reference.h"
#include "engine/media/surf_engine.h"

namespace sw::media::testing {

using LogLines = std::vector<std::pair<std::string, std::string>>;  // text, file name

// The writer keeps a reference to lines, so the list must outlive every engine given this writer.
// Each call appends one pair of text and file name.
inline LogWriter KeepLines(LogLines& lines) {
  return [&lines](const std::string& text, const std::string& file) {
    lines.emplace_back(text, file);
  };
}

// Wide formats map to 32-bit XRGB, and all others map to 16-bit 5-6-5.
inline platform::PixelFormat FormatOf(reference::Format format) {
  return format.wide ? platform::PixelFormat::kXrgb8888 : platform::PixelFormat::kRgb565;
}

inline void PutImage(SurfaceEngine& engine, const std::string& name,
                     const reference::Image& image) {
  engine.CreateEmptySurface(name, image.width, image.height);
  Surface& surface = *engine.FindSurface(name);
  const int bytes = engine.Layout().BytesPerPixel();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t pixel = image.At(x, y);
      // Only the first BytesPerPixel bytes of each 32-bit value in memory are copied, so a 16-bit
      // surface takes the value's first two bytes.
      std::memcpy(surface.Row(y) + x * bytes, &pixel, static_cast<size_t>(bytes));
    }
  }
  if (image.has_mask) {
    // SetAlphaChannel gives the surface a mask, which is then overwritten as is with the image's
    // own mask bytes.
    engine.SetAlphaChannel(name, 0);
    surface.alpha = image.mask;
  }
}

inline reference::Image GetImage(const SurfaceEngine& engine, const std::string& name) {
  const Surface& surface = *engine.FindSurface(name);
  reference::Image image;
  image.width = surface.width;
  image.height = surface.height;
  image.has_mask = surface.HasMask();
  image.mask = surface.alpha;
  const int bytes = engine.Layout().BytesPerPixel();
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      // Starting at 0 keeps the bytes past BytesPerPixel at zero, so 16-bit pixels read back as
      // values below 0x10000.
      uint32_t pixel = 0;
      std::memcpy(&pixel, surface.Row(y) + x * bytes, static_cast<size_t>(bytes));
      image.pixels.push_back(pixel);
    }
  }
  return image;
}

inline reference::Image Filled(int width, int height, uint32_t pixel, std::optional<uint8_t> mask) {
  reference::Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, pixel);
  image.has_mask = mask.has_value();
  // Without a mask value the image has no mask and an empty mask vector.
  if (mask) image.mask.assign(image.pixels.size(), *mask);
  return image;
}

}  // namespace sw::media::testing
