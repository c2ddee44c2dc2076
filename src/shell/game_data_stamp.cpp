/*
 * Reads a file in blocks of 1 MiB into its byte count and a 64-bit checksum, and writes and reads
 * the one-line stamp of four numbers. Parse accepts a text only when Text turns the parsed values
 * back into exactly that text, so a stamp read from disk is one that Text could have written.
 */
#include "shell/game_data_stamp.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/checksum.h"

namespace sw::shell {

std::optional<FileSum> SumOfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  core::Checksum64 checksum;
  FileSum sum;
  std::vector<char> block(1 << 20);
  // The last short read is counted too, because gcount gives the bytes read by a read that reached
  // the end; a read of nothing adds zero to the size.
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto count = static_cast<size_t>(in.gcount());
    checksum.Update({reinterpret_cast<const uint8_t*>(block.data()), count});
    sum.size += count;
  }
  // Reaching the end sets eof and fail but not bad, so only a real read error gives nothing here.
  if (in.bad()) return std::nullopt;
  sum.checksum = checksum.Value();
  return sum;
}

std::string GameDataStamp::Text() const {
  char text[96];
  std::snprintf(text, sizeof text, "%" PRIu64 " %" PRId64 " %" PRIu64 " %016" PRIx64 "\n",
                shipped_size, shipped_time_ns, copy.size, copy.checksum);
  return text;
}

std::optional<GameDataStamp> GameDataStamp::Parse(std::string_view text) {
  GameDataStamp stamp;
  const std::string line(text);
  if (std::sscanf(line.c_str(), "%" SCNu64 " %" SCNd64 " %" SCNu64 " %" SCNx64, &stamp.shipped_size,
                  &stamp.shipped_time_ns, &stamp.copy.size, &stamp.copy.checksum) != 4) {
    return std::nullopt;
  }
  // Written back, a whole stamp gives the same text: nothing was cut off or left over.
  if (stamp.Text() != line) return std::nullopt;
  return stamp;
}

}  // namespace sw::shell
