// An advisory lock on a file (flock), held by an open descriptor: the system lets go of it when
// the process ends, killed or not, so a lock is never left behind.
#pragma once

#include <filesystem>
#include <optional>

namespace sw::platform {

class FileLock {
 public:
  enum class Mode { kShared, kExclusive };

  // Waits until the lock is granted. The lock file is made when missing; throws
  // std::system_error naming it when it cannot be opened or locked.
  FileLock(const std::filesystem::path& path, Mode mode);
  // The lock if it is granted now; nothing while another holds one that conflicts.
  static std::optional<FileLock> TryTake(const std::filesystem::path& path, Mode mode);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Waits for the new mode. The change is not atomic: another may take the lock in between.
  void Change(Mode mode);

 private:
  FileLock(int fd, const std::filesystem::path& path) : fd_(fd), path_(path) {}
  static int OpenLockFile(const std::filesystem::path& path);

  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace sw::platform
