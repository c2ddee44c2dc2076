/*
 * Checks ParseInputScript, which turns script text into ScriptedEvent records. Each line carries a
 * timing (an absolute pass, a "+N" count of passes, or an "on KIND ARG" wait for a trace event),
 * then an event kind and its operands. When every line names an absolute pass, the result is
 * stably sorted by pass. Once counted or waiting lines appear, file order is kept. Malformed lines
 * throw InputScriptError, whose message names the one-based line number and the offending word.
 * Lines starting with '#', blank lines and CRLF endings are accepted.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>

namespace sw::platform {
namespace {

TEST(InputScript, ReadsEveryKindAndSortsByPass) {
  const auto events = ParseInputScript(
      "# a comment\r\n"
      "5 move 10 20\r\n"
      "2 down 1 2 left\n"
      "\n"
      "2 up 3 4 right\n"
      "3 wheel 5 6 -240\n"
      "4 key F9\n"
      "4 text hello world\n"
      "6 focus out\n"
      "7 focus in\n"
      "8 quit\n");
  ASSERT_EQ(events.size(), 9u);
  // Stable by pass: the two events of pass 2 keep their file order.
  EXPECT_EQ(events[0].kind, ScriptedEventKind::kDown);
  // Button words become numbers: "left" reads as 0 and "right" as 1, the same value the on-trace
  // "down" case checks further down.
  EXPECT_EQ(events[0].value, 0);
  EXPECT_EQ(events[1].kind, ScriptedEventKind::kUp);
  EXPECT_EQ(events[1].value, 1);
  EXPECT_EQ(events[1].x, 3);
  EXPECT_EQ(events[2].kind, ScriptedEventKind::kWheel);
  // The wheel delta keeps its sign as written.
  EXPECT_EQ(events[2].value, -240);
  EXPECT_EQ(events[3].text, "F9");
  // Everything after the word "text" is kept, inner spaces included.
  EXPECT_EQ(events[4].text, "hello world");
  EXPECT_EQ(events[5].kind, ScriptedEventKind::kMove);
  // The move is first in the file but named pass 5, so the sort places it after both pass-4
  // events.
  EXPECT_EQ(events[5].pass, 5u);
  EXPECT_EQ(events[5].y, 20);
  // "focus out" reads as value 0 and "focus in" as 1.
  EXPECT_EQ(events[6].value, 0);
  EXPECT_EQ(events[7].value, 1);
  EXPECT_EQ(events[8].kind, ScriptedEventKind::kQuit);
}

TEST(InputScript, ReadsLinesThatCountPassesOrWaitForATraceEvent) {
  struct Case {
    const char* text;
    ScriptTiming timing;
    uint64_t pass;
    const char* trace_kind;
    const char* trace_arg;
    ScriptedEventKind kind;
    const char* event_text;
  };
  // For "+N" lines, pass holds the count N rather than an absolute pass. For "on" lines, pass is 0
  // and trace_kind and trace_arg are filled, otherwise they stay empty. Leading blanks are
  // allowed.
  const Case cases[] = {
      {"+3 move 400 300", ScriptTiming::kAfterPasses, 3, "", "", ScriptedEventKind::kMove, ""},
      {"+0 key F9", ScriptTiming::kAfterPasses, 0, "", "", ScriptedEventKind::kKey, "F9"},
      {"on state gsGamePlay move 400 300", ScriptTiming::kOnTrace, 0, "state", "gsGamePlay",
       ScriptedEventKind::kMove, ""},
      {"  on level 1 down 5 6 right", ScriptTiming::kOnTrace, 0, "level", "1",
       ScriptedEventKind::kDown, ""},
      // The text is what follows the word "text", wherever the words before it stand.
      {"on method text text a text", ScriptTiming::kOnTrace, 0, "method", "text",
       ScriptedEventKind::kText, "a text"},
      {"+12 text hi there", ScriptTiming::kAfterPasses, 12, "", "", ScriptedEventKind::kText,
       "hi there"},
      {"7 quit", ScriptTiming::kAtPass, 7, "", "", ScriptedEventKind::kQuit, ""},
      {"on show WTitle click WTitle_BPlay", ScriptTiming::kOnTrace, 0, "show", "WTitle",
       ScriptedEventKind::kClick, "WTitle_BPlay"},
  };
  for (const Case& c : cases) {
    const auto events = ParseInputScript(c.text);
    ASSERT_EQ(events.size(), 1u) << c.text;
    const ScriptedEvent& event = events[0];
    EXPECT_EQ(event.timing, c.timing) << c.text;
    EXPECT_EQ(event.pass, c.pass) << c.text;
    EXPECT_EQ(event.trace_kind, c.trace_kind) << c.text;
    EXPECT_EQ(event.trace_arg, c.trace_arg) << c.text;
    EXPECT_EQ(event.kind, c.kind) << c.text;
    EXPECT_EQ(event.text, c.event_text) << c.text;
  }
  const auto down = ParseInputScript("on level 1 down 5 6 right");
  EXPECT_EQ(down[0].x, 5);
  EXPECT_EQ(down[0].y, 6);
  EXPECT_EQ(down[0].value, 1);
}

TEST(InputScript, AScriptWithCountedOrWaitingLinesKeepsFileOrder) {
  // Sorting by pass would put C first; because counted and waiting lines are present, the result
  // stays A B C D.
  const auto events = ParseInputScript("5 key A\n+1 key B\n2 key C\non state gsTitle key D\n");
  std::string order;
  for (const ScriptedEvent& event : events) order += event.text;
  EXPECT_EQ(order, "ABCD");
}

TEST(InputScript, RefusesMalformedLinesNamingThem) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"x move 1 2", "line 1: bad pass 'x'"},
      {"0 move 1 2", "line 1: bad pass '0'"},
      {"1 jump 1 2", "line 1: unknown event kind 'jump'"},
      {"1 move 1", "line 1: missing y"},
      {"1 move 1 2 3", "line 1: unexpected '3'"},
      {"\n1 down 1 2 fourth", "line 2: bad button 'fourth'"},
      {"1 wheel 1 2 x", "line 1: bad wheel delta 'x'"},
      {"1 focus sideways", "line 1: bad focus 'sideways'"},
      {"1 text", "line 1: missing text"},
      {"1 key", "line 1: missing key name"},
      {"1", "line 1: missing event kind"},
      {"+x move 1 2", "line 1: bad pass count '+x'"},
      {"+-1 move 1 2", "line 1: bad pass count '+-1'"},
      {"+ move 1 2", "line 1: bad pass count '+'"},
      {"on", "line 1: missing trace kind"},
      {"on state", "line 1: missing trace argument"},
      {"on state gsGamePlay", "line 1: missing event kind"},
      {"on state gsGamePlay jump", "line 1: unknown event kind 'jump'"},
      {"1 move 1 2\n+2 text", "line 2: missing text"},
      {"1 click", "line 1: missing object name"},
      {"1 click A B", "line 1: unexpected 'B'"},
  };
  for (const Case& c : cases) {
    try {
      ParseInputScript(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const InputScriptError& error) {
      // Only containment is checked, so the message may carry more text around the expected part.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.text << " -> " << error.what();
    }
  }
}

}  // namespace
}  // namespace sw::platform
