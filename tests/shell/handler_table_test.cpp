// Handlers found by name whatever the letter case, each name taken once.
#include "shell/handler_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "recording_trace.h"

namespace sw::shell {
namespace {

using testing::RecordingTrace;

// Two names are registered, then five spellings that differ from them only in letter case are
// called; the calls vector records which handler ran, in order.
TEST(HandlerTable, ANameIsFoundInAnyLetterCase) {
  RecordingTrace trace;
  HandlerTable table(trace);
  std::vector<std::string> calls;
  table.Register("WTitle_BPlay_MouseUp", [&] { calls.push_back("play"); });
  table.Register("WGameMenu_BResume_MouseUp", [&] { calls.push_back("resume"); });
  for (const char* name : {"WTitle_BPlay_Mouseup", "WTitle_BPlay_MouseUp", "wtitle_bplay_mouseup",
                           "WTITLE_BPLAY_MOUSEUP", "wgamemenu_bresume_MOUSEUP"}) {
    // Call returns true when a handler ran; streaming the name labels whichever spelling fails.
    EXPECT_TRUE(table.Call(name)) << name;
  }
  // The four spellings of the first name ran "play" four times, and the one spelling of the second
  // name ran "resume" once.
  EXPECT_EQ(calls, (std::vector<std::string>{"play", "play", "play", "play", "resume"}));
  // The trace names each call as it was spelt.
  EXPECT_EQ(trace.lines,
            (std::vector<std::string>{"method WTitle_BPlay_Mouseup", "method WTitle_BPlay_MouseUp",
                                      "method wtitle_bplay_mouseup", "method WTITLE_BPLAY_MOUSEUP",
                                      "method wgamemenu_bresume_MOUSEUP"}));
}

// Registering a name already held, in the same case or another, must throw std::logic_error and
// leave the first handler in place.
TEST(HandlerTable, ANameTakenInAnotherCaseCannotBeRegisteredAgain) {
  RecordingTrace trace;
  HandlerTable table(trace);
  int first = 0;
  table.Register("CheckLevelComplete", [&] { ++first; });
  EXPECT_THROW(table.Register("CheckLevelComplete", [] {}), std::logic_error);
  EXPECT_THROW(table.Register("checklevelcomplete", [] {}), std::logic_error);
  // The first registration stays in force.
  EXPECT_TRUE(table.Call("CheckLevelComplete"));
  // Only the single call above reached the first handler; neither rejected lambda was kept.
  EXPECT_EQ(first, 1);
}

// Near misses: the empty name, a prefix, a trailing space, an extra character and an unrelated
// name.
TEST(HandlerTable, AnUnknownNameRunsNothingAndSaysSo) {
  RecordingTrace trace;
  HandlerTable table(trace);
  int calls = 0;
  table.Register("WTitle_BPlay_Mouseup", [&] { ++calls; });
  // Names that only resemble a registered one are not it.
  for (const char* name : {"", "WTitle_BPlay", "WTitle_BPlay_Mouseup ", "WTitle_BPlay_MouseUp2",
                           "gsShowAfterTeleport"}) {
    EXPECT_FALSE(table.Call(name)) << '"' << name << '"';
  }
  EXPECT_EQ(calls, 0);
  // A failed lookup writes no trace line, unlike a found one, which writes "method <name>".
  EXPECT_TRUE(trace.lines.empty());
}

}  // namespace
}  // namespace sw::shell
