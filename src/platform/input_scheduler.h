// When the lines of an input script act: each line after the one before it, at its pass, some
// passes after the line before, or at the first pass after the trace event it waits for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input_script.h"

namespace sw::platform {

class InputScheduler {
 public:
  explicit InputScheduler(std::vector<ScriptedEvent> script = {}) : script_(std::move(script)) {}

  // A trace event happened during `pass` (0 before the first); a line waiting for it acts at
  // the next pass. Events before the line before has acted do not count.
  void NoteTraceEvent(uint64_t pass, std::string_view kind, std::string_view arg);
  // The lines that act before `pass`, in file order.
  std::vector<ScriptedEvent> TakeDue(uint64_t pass);
  // The pass at which the next line acts, when that is known already; none when it still
  // waits for its trace event or the script is done.
  std::optional<uint64_t> NextActingPass() const;

 private:
  std::vector<ScriptedEvent> script_;
  size_t next_ = 0;
  uint64_t last_acted_pass_ = 0;
  std::optional<uint64_t> awaited_event_pass_;  // when the next line's trace event happened
};

}  // namespace sw::platform
