// The trace as text lines, each on disk as soon as it is written.
#include "shell/trace_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/scratch_dir.h"
#include "window_fakes.h"

namespace sw::shell {
namespace {

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TraceWriter, WritesPassKindAndArgumentsByTabsAndKeepsEachLineAtOnce) {
  const auto file = testing_support::ScratchDir() / "trace.txt";
  testing::FakeHost host;
  TraceWriter writer(host, file);
  writer.Write(trace::kState, {"gsTitle"});
  host.pass = 12;
  writer.Write(trace::kLevel, {"1", "action"});
  writer.Write(trace::kSound, {"NoSuchEvent", ""});
  // Read while the writer is still open, as after a run that was killed.
  EXPECT_EQ(ReadWhole(file), "0\tstate\tgsTitle\n12\tlevel\t1\taction\n12\tsound\tNoSuchEvent\t\n");
}

TEST(TraceWriter, AFileThatCannotBeMadeIsRefusedByName) {
  const auto file = testing_support::ScratchDir() / "no-such-folder" / "trace.txt";
  testing::FakeHost host;
  try {
    TraceWriter writer(host, file);
    ADD_FAILURE() << "accepted " << file;
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write trace " + file.string() + ": No such file or directory");
  }
}

}  // namespace
}  // namespace sw::shell
