// First start: converting a 30 MB shipped archive of 200 pictures into the working archive, on
// one thread and on two, side by side with the codec work alone (decoding the JPEG colours and
// the PNG masks, encoding the joined PNGs), which bounds what the conversion can cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"
#include "engine/media/picture.h"
#include "engine/media/picture_split.h"
#include "engine/media/png_morf.h"
#include "shell/game_data.h"

namespace {

namespace fs = std::filesystem;
using namespace sw::media;
using namespace sw::data;

// The first kBackgrounds pictures are plain JPEGs; the rest are stored as colour and mask pairs.
constexpr int kPictures = 200;
constexpr int kBackgrounds = 30;  // opaque 800 x 600 skies, shipped as plain JPEGs

// Integer mixing so that neighbouring inputs give unrelated outputs. It feeds the noise, grain,
// stars and sprite sizes.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  return x ^ (x >> 16);
}

// A night sky: a vertical gradient, soft value noise for nebulae, grain and a few stars.
Picture Sky(int width, int height, uint32_t seed, bool round_alpha) {
  Picture picture = BlankPicture(width, height);
  // Value noise: hashed values at the corners of a cell grid, blended bilinearly. With cell 64 and
  // x = 96, cx is 1 and fx is 0.5, halfway between columns 1 and 2.
  const auto noise = [&](int x, int y, int cell) {
    const int cx = x / cell, cy = y / cell;
    const double fx = (x % cell) / double(cell), fy = (y % cell) / double(cell);
    const auto at = [&](int i, int j) {
      return (Hash(seed + i * 7919u + j * 104729u) & 255) / 255.0;
    };
    const double top = at(cx, cy) * (1 - fx) + at(cx + 1, cy) * fx;
    const double bottom = at(cx, cy + 1) * (1 - fx) + at(cx + 1, cy + 1) * fx;
    return top * (1 - fy) + bottom * fy;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Three octaves weighted 0.6, 0.3 and 0.1, so n stays within 0..1.
      const double n = 0.6 * noise(x, y, 64) + 0.3 * noise(x, y, 16) + 0.1 * noise(x, y, 4);
      // Grain from -20 to +20.
      const int grain = static_cast<int>(Hash(seed ^ (y * 4096u + x)) % 41) - 20;
      // About one pixel in 900 is a star.
      const bool star = Hash(seed * 31u + y * 8191u + x) % 900 == 0;
      uint8_t* p = picture.Pixel(x, y);
      p[0] = static_cast<uint8_t>(std::clamp(star ? 255 : int(20 + 90 * n) + grain, 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(star ? 250 : int(10 + 50 * n) + grain, 0, 255));
      p[2] = static_cast<uint8_t>(
          std::clamp(star ? 240 : int(60 + 140 * n * y / height + 40) + grain, 0, 255));
      // Alpha is 0 outside the inscribed ellipse and 255 where the normalised distance is at most
      // 0.375, with a ramp between. Sprites therefore carry soft borders and transparent corners
      // that need a real mask.
      if (round_alpha) {
        const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
        const double edge = 1 - std::sqrt(dx * dx + dy * dy) * 2;
        p[3] = static_cast<uint8_t>(std::clamp(edge * 4 * 255, 0.0, 255.0));
      } else {
        p[3] = 255;
      }
    }
  }
  return picture;
}

// Reads the whole file, for the byte-for-byte thread comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built once in a temporary folder. It is then reopened and fully loaded, so the codec benchmarks
// read their inputs from memory.
class ShippedArchive {
 public:
  ShippedArchive() {
    std::string dir = (fs::temp_directory_path() / "bench_conversion_XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("cannot make " + dir);
    dir_ = dir;
    FileFolder folder = FileFolder::CreateEmptyFolder(dir_ / "game.zxc");
    for (int i = 0; i < kPictures; ++i) {
      const std::string name = "Picture" + std::to_string(i);
      if (i < kBackgrounds) {
        folder.AddFile(name + ".jpg", 0, EncodeJpeg(Sky(800, 600, i, false), 92));
        continue;
      }
      // Sprites from 160 to 960 pixels a side.
      const int side = 160 + static_cast<int>(Hash(i) % 801);
      // Height, like the width, is 160..960.
      const int other = 160 + static_cast<int>(Hash(i * 3) % 801);
      // Each sprite is PNG-encoded, then split into a colour entry and a mask entry added one
      // after the other. EachPackedPicture relies on that order.
      const SplitPicture split =
          SplitPNG(EncodePng(Sky(side, other, i, true), PngEffort::kFastest), 90);
      folder.AddFile(name + "._JPG", 2, split.jpeg);
      folder.AddFile(name + "._PNG", 2, split.mask);
    }
    folder.AddFile("Level1.xml", 0, AsBytes("<Level/>"));
    folder.SaveFolder();
    // Reopened from disk so Folder() holds what the conversion reads.
    shipped_ = FileFolder::OpenFolder(dir_ / "game.zxc");
    shipped_.LoadAllFiles();
  }
  ~ShippedArchive() { fs::remove_all(dir_); }

  const fs::path& Dir() const { return dir_; }
  fs::path Path() const { return dir_ / "game.zxc"; }
  const FileFolder& Folder() const { return shipped_; }

 private:
  fs::path dir_;
  FileFolder shipped_ = FileFolder::CreateEmptyFolder("");
};

const ShippedArchive& Archive() {
  static const ShippedArchive archive;
  return archive;
}

// range(0) is the thread count. Each iteration deletes its cache first, so every conversion starts
// from nothing.
void Convert(benchmark::State& state) {
  const ShippedArchive& archive = Archive();
  const int threads = static_cast<int>(state.range(0));
  const fs::path cache = archive.Dir() / ("cache" + std::to_string(threads));
  for (auto _ : state) {
    fs::remove_all(cache);
    sw::shell::ExtractGameData(archive.Path(), cache, {}, threads);
  }
  const fs::path working = cache / "temp" / "game.zxc";
  state.counters["shipped_MB"] = fs::file_size(archive.Path()) / 1048576.0;
  state.counters["working_MB"] = fs::file_size(working) / 1048576.0;
  // The two-thread result must be the one-thread result, byte for byte.
  if (threads == 2) {
    const fs::path one = archive.Dir() / "cache1" / "temp" / "game.zxc";
    // Compared only when the one-thread run has left its result. Arg(1) is registered before
    // Arg(2).
    if (fs::exists(one) && ReadFile(one) != ReadFile(working)) {
      state.SkipWithError("two threads wrote other bytes than one");
    }
  }
}
BENCHMARK(Convert)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A later start: the working copy is there and the stamp matches.
void LaterStart(benchmark::State& state) {
  const ShippedArchive& archive = Archive();
  const fs::path cache = archive.Dir() / "cache-later";
  // The first call builds the working copy outside the timed loop, so the loop measures only the
  // check of an existing copy.
  sw::shell::ExtractGameData(archive.Path(), cache);
  for (auto _ : state) benchmark::DoNotOptimize(sw::shell::ExtractGameData(archive.Path(), cache));
}
BENCHMARK(LaterStart)->Unit(benchmark::kMicrosecond);

// The codec work of one conversion alone, one thread, by step.
template <typename Step>
void EachPackedPicture(Step step) {
  const FileFolder& folder = Archive().Folder();
  for (size_t i = 0; i < folder.Dir().size(); ++i) {
    const std::string& name = folder.Dir()[i].name;
    if (!name.ends_with("._PNG")) continue;
    const auto jpeg = folder.Files()[i - 1].stream.Bytes();  // the partner comes just before
    step(jpeg, folder.Files()[i].stream.Bytes());
  }
}

void CodecDecodeJpeg(benchmark::State& state) {
  for (auto _ : state) {
    EachPackedPicture([](auto jpeg, auto) { benchmark::DoNotOptimize(DecodeJpeg(jpeg)); });
  }
}
BENCHMARK(CodecDecodeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void CodecDecodeMask(benchmark::State& state) {
  for (auto _ : state) {
    EachPackedPicture([](auto, auto mask) { benchmark::DoNotOptimize(DecodePngGrey(mask)); });
  }
}
BENCHMARK(CodecDecodeMask)->Unit(benchmark::kMillisecond)->UseRealTime();

// The colour halves are decoded before timing, so only PNG encoding at the fastest effort is
// measured.
void CodecEncodePng(benchmark::State& state) {
  std::vector<Picture> joined;
  EachPackedPicture([&](auto jpeg, auto) { joined.push_back(DecodeJpeg(jpeg)); });
  for (auto _ : state) {
    for (const Picture& picture : joined) {
      benchmark::DoNotOptimize(EncodePng(picture, PngEffort::kFastest));
    }
  }
}
BENCHMARK(CodecEncodePng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
