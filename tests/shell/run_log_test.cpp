/*
 * Checks RunLog: FormatLine puts the elapsed time before the text as
 * {minutes:seconds:milliseconds}. Each run's "<name>.log" holds only that run, while "Stat.log"
 * keeps growing across runs. A log that cannot be opened shows up as std::runtime_error from
 * Write. Time is driven by a VirtualTickSource that both logs share.
 */
#include "shell/run_log.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sw::shell {
namespace {

// Reads the bytes as they are, so the "\r\n" line endings the log writes can be compared exactly.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RunLog, LinePrefixIsMinutesSecondsMilliseconds) {
  // Worked example: 61500 ms is 1 min, 1 s, 500 ms, giving "{1:1:500}". Minutes do not wrap at 60
  // (3600000 gives "{60:0:0}") and no field is zero-padded.
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "{0:0:0} x"},        {5037, "{0:5:37} x"},    {61500, "{1:1:500} x"},
      {59999, "{0:59:999} x"}, {3600000, "{60:0:0} x"}, {7384005, "{123:4:5} x"},
  };
  for (const auto& [elapsed, line] : cases) EXPECT_EQ(RunLog::FormatLine(elapsed, "x"), line);
}

TEST(RunLog, EachRunStartsItsOwnLogWhileStatLogGrows) {
  const auto dir = testing_support::ScratchDir();
  platform::VirtualTickSource clock(1000, 0);

  RunLog first(dir, "Starweave", clock);
  first.StartRun();
  clock.Advance(5037);
  first.Write("first run");
  first.Write("lost a level", "Stat.log");

  RunLog second(dir, "Starweave", clock);
  second.StartRun();
  // The second line reads "{1:1:500}" and not 66537 ms, so time counts from second.StartRun.
  clock.Advance(61500);
  second.Write("second run");
  second.Write("won a level", "Stat.log");

  EXPECT_EQ(ReadFile(dir / "Starweave.log"), "{1:1:500} second run\r\n");
  EXPECT_EQ(ReadFile(dir / "Stat.log"), "{0:5:37} lost a level\r\n{1:1:500} won a level\r\n");
}

TEST(RunLog, UnwritableLogRaisesTheFileError) {
  platform::VirtualTickSource clock(0, 0);
  // Building the log does not throw; the error appears only at the first Write.
  RunLog log("/proc/no-such-folder", "Starweave", clock);
  EXPECT_THROW(log.Write("x"), std::runtime_error);
}

}  // namespace
}  // namespace sw::shell
