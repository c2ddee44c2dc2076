// Starts that meet on one cache: a start making the copy, another waiting for it, a game
// reading the copy while it is made again, and the leftovers of a start that was killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/file_folder.h"
#include "platform/file_lock.h"
#include "shell/game_data.h"
#include "shipped_archive.h"

namespace sw::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::FileLock;

TEST(GameDataRace, TwoStartsAtOnceMakeTheCopyOnce) {
  // Odd rounds start without a copy, even ones with a damaged copy.
  for (int round = 0; round < 6; ++round) {
    Shipped s;
    WriteShipped(s.archive, "<Level/>");
    // On rounds 0, 2 and 4 the copy is made and then cut to 10 bytes, so both starts find it
    // damaged; the other rounds start with no copy.
    if (round % 2 == 0) {
      ExtractGameData(s.archive, s.cache);
      fs::resize_file(s.working, 10);
    }
    // Counts the starts that reported conversion progress: one must make the copy while the other
    // waits and then finds it good.
    std::atomic<int> conversions = 0;
    auto start = [&] {
      bool converted = false;
      auto working =
          ExtractGameData(s.archive, s.cache, [&](const std::string&, int) { converted = true; });
      if (converted) ++conversions;
      return working;
    };
    // launch::async puts each start on its own thread, so both run at once.
    auto first = std::async(std::launch::async, start);
    auto second = std::async(std::launch::async, start);
    EXPECT_EQ(first.get(), s.working);
    EXPECT_EQ(second.get(), s.working);
    EXPECT_EQ(conversions, 1) << "round " << round;
    EXPECT_EQ(data::FileFolder::OpenFolder(s.working).Count(), 2);
  }
}

TEST(GameDataRace, AStartWaitsWhileAnotherMakesTheCopy) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  fs::create_directories(s.temp);
  // The test holds the exclusive lock a start would take, its folder made first; the optional lets
  // it be released later.
  std::optional<FileLock> other(std::in_place, s.temp / "game.zxc.lock",
                                FileLock::Mode::kExclusive);

  std::atomic<bool> waiting = false;
  auto start = std::async(std::launch::async, [&] {
    return ExtractGameData(s.archive, s.cache, {}, 1, [&](const std::string& line) {
      if (line == "Waiting for another start to finish " + s.working.string()) waiting = true;
    });
  });
  // Polls for up to ten seconds for the start to log that it is waiting.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!waiting && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(waiting);
  // Still blocked 100 ms later, with nothing written, while the lock is held.
  EXPECT_EQ(start.wait_for(100ms), std::future_status::timeout) << "went on under another's lock";
  EXPECT_FALSE(fs::exists(s.working));

  // Releasing the lock lets the waiting start make the copy.
  other.reset();
  EXPECT_EQ(start.get(), s.working);
  EXPECT_EQ(data::FileFolder::OpenFolder(s.working).Count(), 2);
}

TEST(GameDataRace, AGameReadingTheCopyAlwaysFindsItWhileItIsMadeAgain) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  ExtractGameData(s.archive, s.cache);

  // The game reopens the file by its path for every read.
  std::atomic<bool> done = false;
  std::atomic<int> reads = 0;
  // The reader opens the copy once, reads every file, then opens it again by path; anything it
  // throws comes back out of get() below.
  auto game = std::async(std::launch::async, [&] {
    data::FileFolder folder = data::FileFolder::OpenFolder(s.working);
    while (!done) {
      for (int i = 0; i < folder.Count(); ++i) folder.ReadFile(i);
      data::FileFolder::OpenFolder(s.working);
      ++reads;
    }
  });
  for (int rebuild = 0; rebuild < 20; ++rebuild) {
    // A newer shipped file of the same content: the copy is made again, byte for byte alike.
    fs::last_write_time(s.archive, fs::last_write_time(s.archive) + 1s);
    ExtractGameData(s.archive, s.cache);
  }
  done = true;
  EXPECT_NO_THROW(game.get());
  // At least one full read pass ran during the rebuilds.
  EXPECT_GT(reads, 0);
}

TEST(GameDataRace, LeftoversOfAKilledStartAreRemovedAndNothingElse) {
  Shipped s;
  WriteShipped(s.archive, "<Level/>");
  ExtractGameData(s.archive, s.cache);
  // Leftovers are the copy's or the source's temp name followed by six letters or digits.
  const std::vector<std::string> ours = {"game.zxc.tmp-AbC123", "game.zxc.source.tmp-zz99ZZ"};
  // Near misses that must stay: five characters, another prefix, a character that is neither
  // letter nor digit, and an unrelated file.
  const std::vector<std::string> others = {"game.zxc.tmp-AbC12", "notes.tmp-abcdefg",
                                           "game.zxc.tmp-ab!123", "readme.txt"};
  for (const auto& name : ours) std::ofstream(s.temp / name) << "half written";
  for (const auto& name : others) std::ofstream(s.temp / name) << "someone else's";

  LogLines log;
  ExtractGameData(s.archive, s.cache, {}, 1, log.Sink());
  for (const auto& name : ours) {
    EXPECT_FALSE(fs::exists(s.temp / name)) << name;
    EXPECT_NE(
        std::find(log.lines.begin(), log.lines.end(),
                  "Removed " + (s.temp / name).string() + ", left by a start that was cut short"),
        log.lines.end())
        << name;
  }
  for (const auto& name : others) EXPECT_TRUE(fs::exists(s.temp / name)) << name;
  // One removal line per leftover and nothing else, since the copy itself was good.
  EXPECT_EQ(log.lines.size(), ours.size());
}

}  // namespace
}  // namespace sw::shell
