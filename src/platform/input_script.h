// Scripted input for tests and benchmarks: one event a line, injected into the real event path
// before a loop pass. A line names its pass ("PASS KIND ARGS"), counts passes from the line
// before ("+N KIND ARGS") or waits for a trace event ("on TRACEKIND TRACEARG KIND ARGS").
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw::platform {

// A click presses and releases the left button at the centre of an object of the game's
// windows, named in `text`, where it lies when the line acts.
enum class ScriptedEventKind { kMove, kDown, kUp, kWheel, kKey, kText, kFocus, kQuit, kClick };

enum class ScriptTiming { kAtPass, kAfterPasses, kOnTrace };

struct ScriptedEvent {
  ScriptTiming timing = ScriptTiming::kAtPass;
  uint64_t pass = 0;       // kAtPass: the pass; kAfterPasses: passes after the line before acted
  std::string trace_kind;  // kOnTrace: the trace event waited for
  std::string trace_arg;
  ScriptedEventKind kind = ScriptedEventKind::kMove;
  int x = 0;
  int y = 0;
  int value = 0;     // button (0 left, 1 right, 2 middle), wheel delta, or focus (1 in, 0 out)
  std::string text;  // key name, text or the clicked object
};

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines in file order; a script of "PASS" lines only is sorted by pass, file order kept
// within a pass, as such scripts always were. Throws InputScriptError naming the line for
// anything malformed. Blank lines and lines starting with '#' are skipped.
std::vector<ScriptedEvent> ParseInputScript(const std::string& text);

}  // namespace sw::platform
