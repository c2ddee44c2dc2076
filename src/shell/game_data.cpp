#include "shell/game_data.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/safe_file.h"

namespace sw::shell {

namespace fs = std::filesystem;

namespace {

constexpr int kJpegQuality = 90;

// What identifies the shipped file the working copy was made from.
std::string SourceStamp(const fs::path& shipped) {
  const auto size = fs::file_size(shipped);
  const auto time = fs::last_write_time(shipped).time_since_epoch();
  return std::to_string(size) + " " +
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count()) + "\n";
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read file " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

fs::path ExtractGameData(const fs::path& shipped_archive, const fs::path& cache_dir,
                         const media::MorfProgress& on_progress, int threads) {
  const fs::path temp_dir = cache_dir / "temp";
  const fs::path working = temp_dir / "game.zxc";
  const fs::path stamp_file = temp_dir / "game.zxc.source";
  std::error_code ignored;
  if (!fs::is_regular_file(shipped_archive, ignored)) {
    throw media::MorfError("Can not find file " + shipped_archive.string() + "!");
  }
  const std::string stamp = SourceStamp(shipped_archive);
  if (fs::exists(working, ignored) && fs::exists(stamp_file, ignored) &&
      ReadWholeFile(stamp_file) == stamp) {
    return working;
  }
  fs::create_directories(temp_dir);
  // The old stamp goes first, so a copy cut short is never taken for a finished one, and the
  // old copy next, since the converter leaves an existing destination alone.
  fs::remove(stamp_file, ignored);
  fs::remove(working, ignored);
  media::PngMorf morf(kJpegQuality);
  morf.Lines().push_back("Source=\"" + shipped_archive.string() + "\" Dest=\"" + working.string() +
                         "\"");
  morf.SetOnProgress(on_progress);
  morf.SetThreads(threads);
  morf.MorfFolders(media::MorfDirection::kUnpack);
  platform::WriteFileAtomically(stamp_file, stamp);
  return working;
}

}  // namespace sw::shell
