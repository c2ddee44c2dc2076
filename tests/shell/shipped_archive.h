// A small shipped archive and the cache the working copy is made in, for the tests of the
// working copy.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/scratch_dir.h"
#include "engine/data/file_folder.h"
#include "engine/media/picture.h"
#include "engine/media/picture_split.h"

namespace sw::shell {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// One packed picture whose alpha runs from 0 to 255 across it, and a level.
inline void WriteShipped(const std::filesystem::path& path, const std::string& level,
                         bool with_colours = true) {
  media::Picture picture = media::BlankPicture(16, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = picture.Pixel(x, y);
      p[0] = 200;
      p[1] = 100;
      p[2] = 50;
      p[3] = static_cast<uint8_t>(x * 17);
    }
  }
  const media::SplitPicture split =
      media::SplitPNG(media::EncodePng(picture, media::PngEffort::kFastest), 90);
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder(path);
  folder.AddFile("Level1.xml", 7, data::AsBytes(level));
  if (with_colours) folder.AddFile("Star._JPG", 2, split.jpeg);
  folder.AddFile("Star._PNG", 2, split.mask);
  folder.SaveFolder();
}

struct Shipped {
  std::filesystem::path dir = testing_support::ScratchDir();
  std::filesystem::path archive = dir / "game.zxc";
  std::filesystem::path cache = dir / "cache";
  std::filesystem::path temp = cache / "temp";
  std::filesystem::path working = temp / "game.zxc";
  std::filesystem::path stamp = temp / "game.zxc.source";
};

// Lines told to the run log, gathered.
struct LogLines {
  std::vector<std::string> lines;
  auto Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

}  // namespace sw::shell
