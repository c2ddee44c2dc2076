/*
 * Tests FileLock's shared and exclusive modes and its constructor, which waits for the lock.
 * TryTake returns an empty optional instead of waiting, and Change switches modes. The tests also
 * move a held lock, check release when the holding process dies, and check that errors name the
 * path. Each test works in a fresh scratch folder.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>

#include "common/scratch_dir.h"

namespace sw::platform {
namespace {

using namespace std::chrono_literals;
using Mode = FileLock::Mode;

// Each lock opens the file anew, so two locks in one process meet as two processes would.
TEST(FileLock, ModesConflictAsReadersAndAWriter) {
  const auto path = testing_support::ScratchDir() / "lock";
  struct Case {
    Mode held;
    Mode wanted;
    bool granted;
  };
  const Case cases[] = {
      {Mode::kShared, Mode::kShared, true},
      {Mode::kShared, Mode::kExclusive, false},
      {Mode::kExclusive, Mode::kShared, false},
      {Mode::kExclusive, Mode::kExclusive, false},
  };
  for (const Case& c : cases) {
    std::optional<FileLock> held(std::in_place, path, c.held);
    EXPECT_EQ(FileLock::TryTake(path, c.wanted).has_value(), c.granted)
        << static_cast<int>(c.held) << " " << static_cast<int>(c.wanted);
    // Taking the wanted mode after the reset shows that destroying the lock lets it go.
    held.reset();
    EXPECT_TRUE(FileLock::TryTake(path, c.wanted).has_value()) << "not let go";
  }
}

TEST(FileLock, AWaitingLockIsGrantedWhenTheHolderLetsGo) {
  const auto path = testing_support::ScratchDir() / "lock";
  std::optional<FileLock> held(std::in_place, path, Mode::kExclusive);
  auto waiter = std::async(std::launch::async, [&] { FileLock lock(path, Mode::kExclusive); });
  // The constructor blocks while the lock is held. 100 ms of waiting shows it is still blocked,
  // and 10 s bounds the wait after release.
  EXPECT_EQ(waiter.wait_for(100ms), std::future_status::timeout);
  held.reset();
  EXPECT_EQ(waiter.wait_for(10s), std::future_status::ready);
}

TEST(FileLock, ChangingToSharedLetsOthersShare) {
  const auto path = testing_support::ScratchDir() / "lock";
  FileLock lock(path, Mode::kExclusive);
  // The lock stays held but is now shared, so a second shared lock fits and an exclusive one does
  // not.
  lock.Change(Mode::kShared);
  EXPECT_TRUE(FileLock::TryTake(path, Mode::kShared).has_value());
  EXPECT_FALSE(FileLock::TryTake(path, Mode::kExclusive).has_value());
}

TEST(FileLock, AMovedLockIsStillHeld) {
  const auto path = testing_support::ScratchDir() / "lock";
  std::optional<FileLock> taken = FileLock::TryTake(path, Mode::kExclusive);
  ASSERT_TRUE(taken.has_value());
  const FileLock moved = std::move(*taken);
  // Destroying the moved-from lock must not release the lock the moved one holds.
  taken.reset();
  EXPECT_FALSE(FileLock::TryTake(path, Mode::kShared).has_value());
}

TEST(FileLock, AKilledHolderLeavesNoLock) {
  const auto path = testing_support::ScratchDir() / "lock";
  int ready[2];
  // The pipe lets the child report that it holds the lock before the parent tests it.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FileLock lock(path, Mode::kExclusive);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    // The child waits in pause until it is killed, so it never releases the lock itself. _exit
    // skips the exit handlers in the child.
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_FALSE(FileLock::TryTake(path, Mode::kShared).has_value());
  kill(child, SIGKILL);
  // Waiting for the child makes sure it has gone before the last check.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(FileLock::TryTake(path, Mode::kExclusive).has_value());
  close(ready[0]);
  close(ready[1]);
}

TEST(FileLock, AnUnopenableLockFileIsNamed) {
  const auto path = testing_support::ScratchDir() / "missing" / "lock";
  try {
    FileLock lock(path, Mode::kShared);
    ADD_FAILURE() << "locked a file in a missing folder";
  } catch (const std::system_error& error) {
    // The error message must include the path that could not be opened.
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace sw::platform
