/*
 * Reports free space without throwing: the error_code overload of std::filesystem::space is used
 * and any failure becomes -1.
 */
#include "engine/ui/disk_space.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace sw::ui {

int64_t DiskFreeSpace(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(path, error);
  if (error) return -1;
  // The library's unsigned count is capped at the largest int64_t, so it never wraps negative and
  // cannot be mistaken for -1.
  constexpr auto kMax = static_cast<std::uintmax_t>(std::numeric_limits<int64_t>::max());
  return static_cast<int64_t>(std::min(space.available, kMax));
}

}  // namespace sw::ui
