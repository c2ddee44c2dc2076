// The trace reaches both the next sink and the input script's waiting line.
#include "shell/script_trace_feed.h"

#include <gtest/gtest.h>

#include "platform/input_script.h"
#include "recording_trace.h"
#include "window_fakes.h"

namespace sw::shell {
namespace {

// The line waits for a "level" event whose first argument is 3, so level 2 and the state event
// leave it waiting. Released during pass 6, it acts at pass 7. Every event still reaches the next
// sink unchanged and in order.
TEST(ScriptTraceFeed, AWaitingLineActsAtThePassAfterItsEventByItsFirstArgument) {
  testing::FakeHost host;
  platform::InputScheduler script(platform::ParseInputScript("on level 3 move 1 2\n"));
  testing::RecordingTrace next;
  ScriptTraceFeed feed(host, script, next);
  host.pass = 4;
  feed.Write(trace::kLevel, {"2", "action"});
  feed.Write(trace::kState, {"3"});
  EXPECT_FALSE(script.NextActingPass().has_value());
  host.pass = 6;
  feed.Write(trace::kLevel, {"3", "action"});
  EXPECT_EQ(script.NextActingPass(), 7u);
  EXPECT_EQ(next.lines, (std::vector<std::string>{"level 2 action", "state 3", "level 3 action"}));
}

}  // namespace
}  // namespace sw::shell
