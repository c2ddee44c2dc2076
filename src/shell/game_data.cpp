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

fs::path ExtractGameData(const fs::path& shipped_archive, const fs::path& cache_dir) {
  const fs::path temp_dir = cache_dir / "temp";
  const fs::path working = temp_dir / "game.zxc";
  const fs::path stamp_file = temp_dir / "game.zxc.source";
  const std::string stamp = SourceStamp(shipped_archive);

  std::error_code ignored;
  if (fs::exists(working, ignored) && fs::exists(stamp_file, ignored) &&
      ReadWholeFile(stamp_file) == stamp) {
    return working;
  }
  fs::create_directories(temp_dir);
  // The old stamp goes first: a copy cut short is then never taken for a finished one.
  fs::remove(stamp_file, ignored);
  // Pictures stored in a packed form are converted here once the picture converter joins;
  // until then the shipped entries are used as they are.
  platform::WriteFileAtomically(working, ReadWholeFile(shipped_archive));
  platform::WriteFileAtomically(stamp_file, stamp);
  return working;
}

}  // namespace sw::shell
