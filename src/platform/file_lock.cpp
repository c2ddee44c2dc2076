/*
 * Wraps flock on a descriptor opened by OpenLockFile. The constructor blocks until granted,
 * TryTake adds LOCK_NB and gives nullopt on contention, and Change reissues flock on the same
 * descriptor. Closing the descriptor releases the lock; a moved-from lock holds -1, so its
 * destructor closes nothing.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace sw::platform {

namespace {

int Operation(FileLock::Mode mode) {
  return mode == FileLock::Mode::kShared ? LOCK_SH : LOCK_EX;
}

// Reads errno when it throws, so callers must keep errno from the failing call until then.
[[noreturn]] void Fail(const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), "Cannot lock " + path.string());
}

// flock is cut short by signals the game handles; the wait goes on.
int Flock(int fd, int operation) {
  int result;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

int FileLock::OpenLockFile(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path);
  return fd;
}

FileLock::FileLock(const std::filesystem::path& path, Mode mode)
    : fd_(OpenLockFile(path)), path_(path) {
  if (Flock(fd_, Operation(mode)) != 0) {
    // close may overwrite errno, so it is saved and restored, and the exception names the flock
    // failure.
    const int error = errno;
    close(fd_);
    errno = error;
    Fail(path);
  }
}

std::optional<FileLock> FileLock::TryTake(const std::filesystem::path& path, Mode mode) {
  // The private constructor adopts the descriptor at once, so if Fail throws, the destructor still
  // closes it.
  FileLock lock(OpenLockFile(path), path);
  if (Flock(lock.fd_, Operation(mode) | LOCK_NB) == 0) return lock;
  // EWOULDBLOCK means another holder has a conflicting lock; any other error throws.
  if (errno != EWOULDBLOCK) Fail(path);
  return std::nullopt;
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileLock::~FileLock() {
  if (fd_ >= 0) close(fd_);
}

void FileLock::Change(Mode mode) {
  if (Flock(fd_, Operation(mode)) != 0) Fail(path_);
}

}  // namespace sw::platform
