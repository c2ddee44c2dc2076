// Picture tools: pack a folder's pictures into the shipped form, unpack them into the working
// form, and look at one picture as the game loads it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/tool_commands.h"
#include "engine/data/file_folder.h"
#include "engine/media/picture.h"
#include "engine/media/png_morf.h"
#include "engine/media/surf_engine.h"
#include "platform/safe_file.h"

namespace sw::tool {

namespace {

using media::MorfDirection;

// Pack uses this when --quality is not given; unpack and the picture command always use it.
constexpr int kDefaultQuality = 90;

// The hardware's thread count is held to the range 1 to 2 for PngMorf's workers. A count of 0,
// which hardware_concurrency returns when it cannot tell, becomes 1.
int Threads() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
}

// std::stoi stops at the first character it cannot read, so the whole text must be used. For
// example, "90x" reads 90 with used 2 against a size of 3 and is rejected.
int ParseQuality(const std::string& text) {
  size_t used = 0;
  int quality = 0;
  try {
    quality = std::stoi(text, &used);
  } catch (const std::exception&) {
    // If stoi throws, zeroing used makes any non-empty text fail the length check below.
    used = 0;
  }
  if (used != text.size() || quality < 0 || quality > 100) {
    throw UsageError("--quality takes a whole number from 0 to 100");
  }
  return quality;
}

void Morf(const std::string& source, const std::string& dest, MorfDirection direction,
          int quality) {
  media::PngMorf morf(quality);
  morf.SetThreads(Threads());
  morf.MorfFolder(source, dest, direction);
}

// --quality may come before, between or after the two paths; a later one overrides an earlier one.
// For example, "a b --quality 75" gives files {a, b} and quality 75.
int PackPictures(const ToolArgs& args) {
  std::vector<std::string> files;
  int quality = kDefaultQuality;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--quality") {
      // --quality as the last argument has no value after it, and reading args[++i] would go past
      // the end.
      if (i + 1 == args.size()) throw UsageError("missing value for --quality");
      quality = ParseQuality(args[++i]);
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) throw UsageError("expected a source and a destination archive");
  Morf(files[0], files[1], MorfDirection::kPack, quality);
  return 0;
}

int UnpackPictures(const ToolArgs& args) {
  // Unpack takes no options, so a "--quality" would count as a third argument and fail this check.
  if (args.size() != 2) throw UsageError("expected a source and a destination archive");
  Morf(args[0], args[1], MorfDirection::kUnpack, kDefaultQuality);
  return 0;
}

int ShowPicture(const ToolArgs& args) {
  if (args.size() != 3) throw UsageError("expected an archive, a picture name and a PNG file");
  const std::string& name = args[1];
  data::FileFolder shipped = data::FileFolder::OpenFolder(args[0]);
  media::PngMorf morf(kDefaultQuality);
  morf.SetThreads(Threads());
  // The shipped archive is converted to the unpacked form in memory, and the picture is then
  // loaded from that form through the surface engine.
  data::FileFolder folder = morf.Convert(shipped, args[0] + " (unpacked)", MorfDirection::kUnpack);

  // The 800x600 size is the engine's own; the output takes the picture's own width and height.
  media::SurfaceEngine engine(platform::PixelFormat::kXrgb8888, 800, 600,
                              [](const std::string& text, const std::string&) {
                                std::fprintf(stderr, "%s\n", text.c_str());
                              });
  // An empty list of loaded names is reported as no such picture.
  if (engine.LoadPictures(folder, {name}).empty()) {
    throw std::runtime_error("No picture " + name + " in " + args[0]);
  }
  // FindSurface is dereferenced unchecked because LoadPictures has just reported loading this
  // name.
  const media::Surface& surface = *engine.FindSurface(name);
  media::Picture picture = media::BlankPicture(surface.width, surface.height);
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      uint32_t pixel;
      // Each XRGB8888 pixel is one 4-byte word, read with memcpy in native byte order. Red is bits
      // 16 to 23, green 8 to 15 and blue 0 to 7, so 0x00FF8040 gives R 255, G 128 and B 64.
      std::memcpy(&pixel, surface.Row(y) + x * 4, 4);
      uint8_t* out = picture.Pixel(x, y);
      out[0] = static_cast<uint8_t>(pixel >> 16);
      out[1] = static_cast<uint8_t>(pixel >> 8);
      out[2] = static_cast<uint8_t>(pixel);
      // Alpha comes from the surface's separate mask when it has one; otherwise the pixel is fully
      // opaque.
      out[3] = surface.HasMask() ? surface.MaskRow(y)[x] : 255;
    }
  }
  const std::vector<uint8_t> png = media::EncodePng(picture, media::PngEffort::kSmallest);
  platform::WriteFileAtomically(
      args[2], std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  return 0;
}

// These namespace-scope objects add the three commands to the registry before main runs.
const ToolCommandRegistration pack_pictures_command({"pack-pictures",
                                                     "SRC_ARCHIVE DEST_ARCHIVE [--quality Q]",
                                                     PackPictures});
const ToolCommandRegistration unpack_pictures_command({"unpack-pictures",
                                                       "SRC_ARCHIVE DEST_ARCHIVE", UnpackPictures});
const ToolCommandRegistration picture_command({"picture", "ARCHIVE NAME OUT.png", ShowPicture});

}  // namespace

}  // namespace sw::tool
