/*
 * Checks ParseCommandLine, which turns argument strings into a CommandLine record. It throws
 * CommandLineError with an exact message for unknown options, missing or malformed values, and
 * options lacking the option they depend on.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace sw::shell {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  const CommandLine line = ParseCommandLine(
      {"--fullscreen", "--data-dir", "/d",         "--user-dir",      "/u",
       "--max-fps",    "0",          "--headless", "--virtual-clock", "16",
       "--seed",       "4294967295", "--input",    "in.txt",          "--dump-frames",
       "3,1,20",       "--dump-dir", "/f",         "--exit-after",    "100",
       "--profile",    "--trace",    "-"});
  EXPECT_EQ(line.full_screen, true);
  EXPECT_EQ(*line.data_dir, "/d");
  EXPECT_EQ(*line.user_dir, "/u");
  EXPECT_EQ(line.max_fps, 0);
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.virtual_clock_step, 16u);
  // The seed accepts the full unsigned 32-bit range; 4294967296 is refused below.
  EXPECT_EQ(line.seed, 4294967295u);
  EXPECT_EQ(*line.input_file, "in.txt");
  // "-" is accepted as the trace file value.
  EXPECT_EQ(*line.trace_file, "-");
  // The comma list is read into a set, so "3,1,20" loses its order.
  EXPECT_EQ(line.dump_frames, (std::set<uint64_t>{1, 3, 20}));
  EXPECT_EQ(line.exit_after, 100u);
  EXPECT_TRUE(line.profile);
  EXPECT_EQ(ParseCommandLine({"--windowed"}).full_screen, false);

  const CommandLine play = ParseCommandLine({"--play-level", "3", "--mode", "strategic", "--bot"});
  EXPECT_EQ(play.play_level, 3);
  // "strategic" reads as mode 1, and "--play-level 0" without --mode gives mode 2.
  EXPECT_EQ(play.play_mode, 1);
  EXPECT_TRUE(play.bot);
  EXPECT_EQ(ParseCommandLine({"--play-level", "0"}).play_mode, 2);
  EXPECT_FALSE(ParseCommandLine({}).play_level.has_value());
}

TEST(CommandLine, RefusesBadUsageNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // --max-fps accepts 0 but not -1, --exit-after refuses 0, and an empty item in the frame list is
  // reported as ''.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--user-dir"}, "missing value for --user-dir"},
      {{"--trace"}, "missing value for --trace"},
      {{"--max-fps", "-1"}, "bad value '-1' for --max-fps"},
      {{"--virtual-clock", "16ms"}, "bad value '16ms' for --virtual-clock"},
      {{"--seed", "4294967296"}, "bad value '4294967296' for --seed"},
      {{"--dump-frames", "1,,2", "--dump-dir", "x"}, "bad value '' for --dump-frames"},
      {{"--dump-frames", "1"}, "--dump-frames needs --dump-dir"},
      {{"--exit-after", "0"}, "bad value '0' for --exit-after"},
      {{"--play-level", "-1"}, "bad value '-1' for --play-level"},
      {{"--play-level", "1", "--mode", "race"},
       "bad value 'race' for --mode (action or strategic)"},
      {{"--mode", "action"}, "--mode and --bot need --play-level"},
      {{"--bot"}, "--mode and --bot need --play-level"},
  };
  for (const Case& c : cases) {
    try {
      ParseCommandLine(c.args);
      ADD_FAILURE() << "accepted " << c.args[0];
    } catch (const CommandLineError& error) {
      // Exact equality here, unlike the containment check in the script tests.
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace sw::shell
