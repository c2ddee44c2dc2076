// The stamp kept beside the working copy of the archive: what the copy was made from and what
// it was when written, so a copy made from another shipped file, cut short or damaged is told
// from a good one at start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sw::shell {

struct FileSum {
  uint64_t size = 0;
  uint64_t checksum = 0;  // core::Checksum64 of the whole file
  bool operator==(const FileSum&) const = default;
};

// Nothing when the file cannot be read to its end.
std::optional<FileSum> SumOfFile(const std::filesystem::path& path);

struct GameDataStamp {
  uint64_t shipped_size = 0;
  int64_t shipped_time_ns = 0;  // modification time of the shipped file
  FileSum copy;

  // One line: the four values, the checksum in hexadecimal.
  std::string Text() const;
  // Nothing for a text that is not a whole stamp, such as one of an older game.
  static std::optional<GameDataStamp> Parse(std::string_view text);
};

}  // namespace sw::shell
