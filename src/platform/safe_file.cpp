/*
 * Each write goes to a sibling temporary named by mkstemp, is flushed and renamed over the target,
 * and then the folder is synced. IsWriteTemporary recognises the names those temporaries get, so
 * that RemoveLeftoverTemporaries can delete the ones a killed run left behind.
 */
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sw::platform {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), path.string());
  // Binary mode hands the bytes over unchanged, CR LF included.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::system_error(errno, std::generic_category(), path.string());
  return bytes;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// Example: "settings.ini" is written first as "settings.ini.tmp-XXXXXX", with the X's replaced by
// mkstemp.
constexpr std::string_view kUniqueLetters = "XXXXXX";  // filled in by mkstemp

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what, int error) {
  throw std::runtime_error("Cannot write file " + path.string() + " (" + what + ": " +
                           std::strerror(error) + ")");
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  WriteFileAtomically(path, std::span<const std::string_view>(&bytes, 1));
}

void WriteFileAtomically(const std::filesystem::path& path,
                         std::span<const std::string_view> pieces) {
  std::string temp = path.string();
  temp += kTemporaryMark;
  temp += kUniqueLetters;
  // mkstemp rewrites the X's in place, so afterwards temp holds the real name that unlink and
  // rename use.
  const int fd = mkstemp(temp.data());
  if (fd < 0) Fail(path, "create", errno);

  auto abandon = [&](const char* what) {
    // errno is saved first because close and unlink may overwrite it before the message is built.
    const int error = errno;
    close(fd);
    unlink(temp.c_str());
    Fail(path, what, error);
  };
  for (std::string_view bytes : pieces) {
    size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
      if (n < 0) {
        // An interrupted write is retried, and a short write continues from where it stopped.
        if (errno == EINTR) continue;
        abandon("write");
      }
      written += static_cast<size_t>(n);
    }
  }
  // mkstemp makes the file private; the game's files are ordinary user files.
  if (fchmod(fd, 0644) != 0) abandon("chmod");
  if (fsync(fd) != 0) abandon("sync");
  // A failing close can report a write error that surfaced late, so the temporary is dropped and
  // the old file stays.
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    Fail(path, "close", error);
  }
  // Renaming within one folder replaces the target in one step: readers see either the old file or
  // the new one.
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    Fail(path, "rename", error);
  }
  // The rename itself must reach the disk, or a crash could bring the old file back.
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  const int dir = open(parent.c_str(), O_RDONLY | O_DIRECTORY);
  // If the folder cannot be opened or synced, nothing is reported: the new file is already in
  // place.
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

bool IsWriteTemporary(std::string_view file_name) {
  const size_t suffix = kTemporaryMark.size() + kUniqueLetters.size();
  // The name must be longer than the 11-character suffix: ".tmp-abcdef" alone is not a temporary,
  // "a.tmp-abcdef" is.
  if (file_name.size() <= suffix) return false;
  const std::string_view tail = file_name.substr(file_name.size() - suffix);
  return tail.starts_with(kTemporaryMark) &&
         std::all_of(tail.begin() + kTemporaryMark.size(), tail.end(), IsLetterOrDigit);
}

std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> removed;
  std::error_code error;
  // A missing or unreadable folder sets error in the constructor and the loop removes nothing; an
  // error while advancing stops the scan.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    // One entry that cannot be read or removed does not stop the others.
    std::error_code entry_error;
    // A link is never one of ours, whatever its name.
    if (it->symlink_status(entry_error).type() != std::filesystem::file_type::regular) continue;
    if (!IsWriteTemporary(it->path().filename().string())) continue;
    if (std::filesystem::remove(it->path(), entry_error)) removed.push_back(it->path());
  }
  return removed;
}

}  // namespace sw::platform
