// Scripted input for tests and benchmarks: one event a line, "PASS KIND ARGS", injected into
// the real event path before that loop pass.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw::platform {

enum class ScriptedEventKind { kMove, kDown, kUp, kWheel, kKey, kText, kFocus, kQuit };

struct ScriptedEvent {
  uint64_t pass = 0;
  ScriptedEventKind kind = ScriptedEventKind::kMove;
  int x = 0;
  int y = 0;
  int value = 0;     // button (0 left, 1 right, 2 middle), wheel delta, or focus (1 in, 0 out)
  std::string text;  // key name or text
};

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Events sorted by pass, in file order within a pass. Throws InputScriptError naming the
// line for anything malformed. Blank lines and lines starting with '#' are skipped.
std::vector<ScriptedEvent> ParseInputScript(const std::string& text);

}  // namespace sw::platform
