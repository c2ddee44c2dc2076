/*
 * Tries the lock file exclusively to learn whether any other game is running. Only when it is
 * alone does it clear leftover write temporaries from the player's folders, and then it drops to
 * the shared mode every running game holds.
 */
#include "platform/instance_lock.h"

#include <optional>

#include "platform/safe_file.h"

namespace sw::platform {

FileLock TakeInstanceLock(const FileLocations& locations) {
  const std::filesystem::path temp_dir = locations.cache_dir / "temp";
  std::filesystem::create_directories(temp_dir);
  const std::filesystem::path path = temp_dir / "running.lock";
  std::optional<FileLock> alone = FileLock::TryTake(path, FileLock::Mode::kExclusive);
  // Another game holds the lock, so its writes may be under way: cleanup is skipped and the lock
  // is taken shared.
  if (!alone) return FileLock(path, FileLock::Mode::kShared);
  for (const auto& folder : {locations.config_dir, locations.save_dir, locations.state_dir}) {
    RemoveLeftoverTemporaries(folder);
  }
  alone->Change(FileLock::Mode::kShared);
  return std::move(*alone);
}

}  // namespace sw::platform
