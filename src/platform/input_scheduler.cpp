/*
 * Walks the script one line at a time through next_. NoteTraceEvent arms the current line with the
 * pass its awaited event came in, NextActingPass turns that line's timing into a pass number, and
 * TakeDue hands lines over while that number is reached. Each released line resets the armed pass
 * and records the pass it acted in.
 */
#include "platform/input_scheduler.h"

namespace sw::platform {

void InputScheduler::NoteTraceEvent(uint64_t pass, std::string_view kind, std::string_view arg) {
  // Only the first matching event counts; further events for the same line are ignored until it
  // acts.
  if (next_ >= script_.size() || awaited_event_pass_) return;
  const ScriptedEvent& line = script_[next_];
  if (line.timing == ScriptTiming::kOnTrace && line.trace_kind == kind && line.trace_arg == arg) {
    awaited_event_pass_ = pass;
  }
}

std::optional<uint64_t> InputScheduler::NextActingPass() const {
  if (next_ >= script_.size()) return std::nullopt;
  const ScriptedEvent& line = script_[next_];
  switch (line.timing) {
    case ScriptTiming::kAtPass:
      return line.pass;
    case ScriptTiming::kAfterPasses:
      // Example: "+3" after a line that acted at pass 5 acts at pass 8; "+0" acts in the same
      // pass.
      return last_acted_pass_ + line.pass;
    case ScriptTiming::kOnTrace:
      if (awaited_event_pass_) return *awaited_event_pass_ + 1;
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<ScriptedEvent> InputScheduler::TakeDue(uint64_t pass) {
  std::vector<ScriptedEvent> due;
  // Loops because releasing one line can make the next one due at once, e.g. "5 key a" followed by
  // "+0 key b" both leave at pass 5.
  for (auto acting = NextActingPass(); acting && *acting <= pass; acting = NextActingPass()) {
    due.push_back(script_[next_++]);
    last_acted_pass_ = pass;
    awaited_event_pass_.reset();
  }
  return due;
}

}  // namespace sw::platform
