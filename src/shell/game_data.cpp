/*
 * Makes and keeps the unpacked working copy of the shipped archive in the cache's temp folder.
 * ExtractGameData takes a file lock so only one start works there at a time, and clears
 * temporaries left by killed starts. It keeps the copy when its stamp matches the shipped
 * archive's size and time and the copy's own size and checksum still match. Otherwise it unpacks
 * the archive again through PngMorf and writes a new stamp once the copy is complete.
 */
#include "shell/game_data.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/file_lock.h"
#include "platform/safe_file.h"
#include "shell/game_data_stamp.h"

namespace sw::shell {

namespace fs = std::filesystem;

namespace {

constexpr int kJpegQuality = 90;

void Log(const GameDataLog& on_log, const std::string& line) {
  if (on_log) on_log(line);
}

GameDataStamp ShippedStamp(const fs::path& shipped) {
  GameDataStamp stamp;
  // fs::file_size and fs::last_write_time throw filesystem_error here when the shipped archive
  // cannot be read.
  stamp.shipped_size = fs::file_size(shipped);
  stamp.shipped_time_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              fs::last_write_time(shipped).time_since_epoch())
                              .count();
  return stamp;
}

std::optional<GameDataStamp> ReadStamp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return GameDataStamp::Parse(text.str());
}

// Why the working copy there must be made again; nothing when it is good.
std::optional<std::string> FaultOfCopy(const fs::path& working, const fs::path& stamp_file,
                                       const GameDataStamp& shipped) {
  std::error_code error;
  const std::optional<GameDataStamp> stamp = ReadStamp(stamp_file);
  // A missing stamp, or one that Parse rejects, forces a rebuild.
  if (!stamp) return "it has no stamp";
  if (stamp->shipped_size != shipped.shipped_size ||
      stamp->shipped_time_ns != shipped.shipped_time_ns) {
    return "the shipped archive changed";
  }
  // Size is compared before the checksum because it costs no read of the contents.
  const uintmax_t size = fs::file_size(working, error);
  if (error) return "it cannot be read";
  if (size != stamp->copy.size) {
    return "it is damaged: " + std::to_string(size) + " bytes instead of " +
           std::to_string(stamp->copy.size);
  }
  // Only now the whole file is read: the cheap tests above catch most damage.
  const std::optional<FileSum> sum = SumOfFile(working);
  if (!sum) return "it cannot be read";
  if (*sum != stamp->copy) return "it is damaged: its checksum differs";
  return std::nullopt;
}

// Held while the copy is checked and made.
platform::FileLock TakeBuildLock(const fs::path& temp_dir, const fs::path& working,
                                 const GameDataLog& on_log) {
  const fs::path path = temp_dir / "game.zxc.lock";
  std::optional<platform::FileLock> lock =
      platform::FileLock::TryTake(path, platform::FileLock::Mode::kExclusive);
  // A free lock is taken at once; otherwise the wait is logged first and the lock is then taken
  // through the constructor.
  if (lock) return std::move(*lock);
  Log(on_log, "Waiting for another start to finish " + working.string());
  return platform::FileLock(path, platform::FileLock::Mode::kExclusive);
}

}  // namespace

fs::path ExtractGameData(const fs::path& shipped_archive, const fs::path& cache_dir,
                         const media::MorfProgress& on_progress, int threads,
                         const GameDataLog& on_log) {
  const fs::path temp_dir = cache_dir / "temp";
  const fs::path working = temp_dir / "game.zxc";
  const fs::path stamp_file = temp_dir / "game.zxc.source";
  std::error_code ignored;
  if (!fs::is_regular_file(shipped_archive, ignored)) {
    throw media::MorfError("Can not find file " + shipped_archive.string() + "!");
  }
  fs::create_directories(temp_dir);
  // The lock is held until the function returns, over the check and any rebuild.
  const platform::FileLock lock = TakeBuildLock(temp_dir, working, on_log);
  // Under the lock only this start writes here: any temporary file is a killed start's.
  for (const fs::path& leftover : platform::RemoveLeftoverTemporaries(temp_dir)) {
    Log(on_log, "Removed " + leftover.string() + ", left by a start that was cut short");
  }

  GameDataStamp stamp = ShippedStamp(shipped_archive);
  // A first start makes the copy without a word, as the log of a normal run has none.
  if (fs::exists(working, ignored)) {
    // A good copy is returned at once; any fault is logged and the copy is made again.
    const std::optional<std::string> fault = FaultOfCopy(working, stamp_file, stamp);
    if (!fault) return working;
    Log(on_log, "Making " + working.string() + " from " + shipped_archive.string() + ": " + *fault);
  }

  // The JPEG quality is handed to the converter, which unpacks the shipped archive into the
  // working path.
  media::PngMorf morf(kJpegQuality);
  morf.SetOnProgress(on_progress);
  morf.SetThreads(threads);
  morf.MorfFolder(shipped_archive, working, media::MorfDirection::kUnpack);
  // The checksum is taken from the file as written, and the stamp is written only after it, so
  // this function stamps only a finished copy.
  const std::optional<FileSum> sum = SumOfFile(working);
  if (!sum) throw std::runtime_error("Cannot read file " + working.string());
  stamp.copy = *sum;
  platform::WriteFileAtomically(stamp_file, stamp.Text());
  return working;
}

}  // namespace sw::shell
