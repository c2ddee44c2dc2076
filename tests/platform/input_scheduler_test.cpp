// When each line of a script acts: in file order, at its pass, counted from the line before, or
// at the pass after the trace event it waits for.
#include "platform/input_scheduler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace sw::platform {
namespace {

// Runs passes 1..last; `events` are trace events "KIND ARG" happening during a pass. Returns
// each line's key name with the pass before which it acted, e.g. "A@3".
std::string ActingPasses(
    const std::string& script, uint64_t last,
    const std::multimap<uint64_t, std::pair<std::string, std::string>>& events = {}) {
  InputScheduler scheduler(ParseInputScript(script));
  std::string acted;
  for (uint64_t pass = 1; pass <= last; ++pass) {
    for (const ScriptedEvent& event : scheduler.TakeDue(pass)) {
      acted += (acted.empty() ? "" : " ") + event.text + "@" + std::to_string(pass);
    }
    const auto [first, end] = events.equal_range(pass);
    for (auto it = first; it != end; ++it) {
      scheduler.NoteTraceEvent(pass, it->second.first, it->second.second);
    }
  }
  return acted;
}

TEST(InputScheduler, LinesActAtTheirPassCountedOrAfterTheirTraceEvent) {
  struct Case {
    const char* script;
    std::multimap<uint64_t, std::pair<std::string, std::string>> events;
    const char* acted;
  };
  const Case cases[] = {
      // Passes named, as scripts always had them, sorted.
      {"4 key B\n2 key A\n4 key C\n", {}, "A@2 B@4 C@4"},
      // Counted from the pass the line before acted; +0 acts with it.
      {"2 key A\n+3 key B\n+0 key C\n+1 key D\n", {}, "A@2 B@5 C@5 D@6"},
      {"+1 key A\n+1 key B\n", {}, "A@1 B@2"},
      // The pass after the event, then counting from there.
      {"on state gsGamePlay key A\n+2 key B\n", {{6, {"state", "gsGamePlay"}}}, "A@7 B@9"},
      // Kind and argument must both match.
      {"on state gsGamePlay key A\n",
       {{2, {"state", "gsTitle"}}, {3, {"level", "gsGamePlay"}}, {5, {"state", "gsGamePlay"}}},
       "A@6"},
      // An event before the line before has acted does not count; the next one does.
      {"5 key A\non state gsLose key B\n",
       {{2, {"state", "gsLose"}}, {8, {"state", "gsLose"}}},
       "A@5 B@9"},
      // File order holds: a named pass gone by acts right after the line before it.
      {"on level 1 key A\n2 key B\n+1 key C\n", {{4, {"level", "1"}}}, "A@5 B@5 C@6"},
      // A wait that never ends holds back the lines after it.
      {"1 key A\non state gsLose key B\n3 key C\n", {{2, {"state", "gsTitle"}}}, "A@1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ActingPasses(c.script, 20, c.events), c.acted) << c.script;
}

TEST(InputScheduler, AnEventBeforeTheFirstPassLetsTheLineActAtTheFirst) {
  InputScheduler scheduler(ParseInputScript("on level 7 key A\n"));
  scheduler.NoteTraceEvent(0, "level", "7");
  const auto due = scheduler.TakeDue(1);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].text, "A");
}

TEST(InputScheduler, TheNextActingPassIsKnownUnlessALineStillWaits) {
  InputScheduler scheduler(ParseInputScript("3 key A\n+2 key B\non state gsTitle key C\n"));
  EXPECT_EQ(scheduler.NextActingPass(), 3u);
  EXPECT_EQ(scheduler.TakeDue(3).size(), 1u);
  EXPECT_EQ(scheduler.NextActingPass(), 5u);
  EXPECT_TRUE(scheduler.TakeDue(4).empty());
  EXPECT_EQ(scheduler.TakeDue(5).size(), 1u);
  EXPECT_FALSE(scheduler.NextActingPass().has_value());
  scheduler.NoteTraceEvent(9, "state", "gsTitle");
  EXPECT_EQ(scheduler.NextActingPass(), 10u);
  EXPECT_EQ(scheduler.TakeDue(10).size(), 1u);
  EXPECT_FALSE(scheduler.NextActingPass().has_value());
}

}  // namespace
}  // namespace sw::platform
