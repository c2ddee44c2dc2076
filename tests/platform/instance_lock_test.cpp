/*
 * Checks TakeInstanceLock, which takes a lock file under cache/temp and removes leftover write
 * temporaries from the config, save and state folders, but only when no other game holds that
 * lock. The lock it returns is held shared, so a second game can still start yet cannot take the
 * lock exclusively. Cleanup therefore happens only in a game that starts alone. Folders builds the
 * folder set under a scratch root for each test.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "common/scratch_dir.h"

namespace sw::platform {
namespace {

namespace fs = std::filesystem;

struct Folders {
  fs::path root = testing_support::ScratchDir();
  FileLocations locations{root / "data", root / "config", root / "save", root / "state",
                          root / "cache"};
  // The path the tests probe directly with FileLock::TryTake to see how the lock is held.
  fs::path lock_file = root / "cache" / "temp" / "running.lock";

  // A temporary file in each folder the game writes, as a kill in the middle of a write leaves.
  std::vector<fs::path> PlantLeftovers() const {
    std::vector<fs::path> planted;
    for (const fs::path& folder : {locations.config_dir, locations.save_dir, locations.state_dir}) {
      fs::create_directories(folder);
      // The name fits the temporary pattern that IsWriteTemporary accepts: a file name, ".tmp-"
      // and six letters or digits.
      planted.push_back(folder / "file.tmp-Ab12Cd");
      std::ofstream(planted.back()) << "half";
    }
    return planted;
  }
};

TEST(InstanceLock, AGameStartingAloneRemovesLeftoversAndHoldsTheLockShared) {
  const Folders f;
  const std::vector<fs::path> planted = f.PlantLeftovers();
  const FileLock running = TakeInstanceLock(f.locations);
  for (const fs::path& path : planted) EXPECT_FALSE(fs::exists(path)) << path;
  // Another game may start beside it, but not believe itself alone.
  EXPECT_TRUE(FileLock::TryTake(f.lock_file, FileLock::Mode::kShared).has_value());
  // An exclusive take fails while `running` holds its shared lock.
  EXPECT_FALSE(FileLock::TryTake(f.lock_file, FileLock::Mode::kExclusive).has_value());
}

TEST(InstanceLock, LeftoversStayWhileAnotherGameRuns) {
  const Folders f;
  // Held in an optional so the first game's lock can be released partway through with reset().
  std::optional<FileLock> other(TakeInstanceLock(f.locations));
  const std::vector<fs::path> planted = f.PlantLeftovers();
  {
    // With `other` still holding its lock, this game is not alone, so it removes nothing.
    const FileLock second = TakeInstanceLock(f.locations);
    for (const fs::path& path : planted) EXPECT_TRUE(fs::exists(path)) << path;
  }
  other.reset();
  // Once the other lock is released, this game is alone and the leftovers go.
  const FileLock alone = TakeInstanceLock(f.locations);
  for (const fs::path& path : planted) EXPECT_FALSE(fs::exists(path)) << path;
}

TEST(InstanceLock, ThePlayersFilesAreLeftAlone) {
  const Folders f;
  fs::create_directories(f.locations.save_dir);
  std::ofstream(f.locations.save_dir / "players.dat") << "progress";
  // Files without the ".tmp-" suffix survive, a ".bak" copy included.
  std::ofstream(f.locations.save_dir / "players.dat.bak") << "older progress";
  const FileLock running = TakeInstanceLock(f.locations);
  EXPECT_TRUE(fs::exists(f.locations.save_dir / "players.dat"));
  EXPECT_TRUE(fs::exists(f.locations.save_dir / "players.dat.bak"));
}

}  // namespace
}  // namespace sw::platform
