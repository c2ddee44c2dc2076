/*
 * Turns script text into ScriptedEvent records, one per line. Each line that is not blank or a
 * comment gets a LineReader that splits it into blank-separated words. ReadTiming consumes the
 * timing words, then the event kind decides which arguments follow, and End rejects anything left
 * over. Every problem throws InputScriptError carrying the line number. When every line uses an
 * absolute pass, the result is stably sorted by pass.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace sw::platform {

namespace {

bool ParseInt(const std::string& word, long long* value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, *value);
  // The whole word must be the number: "12x" fails because ptr stops before end, and an empty word
  // or a leading '+' fails in from_chars itself.
  return ec == std::errc() && ptr == end;
}

struct LineReader {
  int line_number;
  std::istringstream words;

  [[noreturn]] void Fail(const std::string& why) const {
    throw InputScriptError("input script line " + std::to_string(line_number) + ": " + why);
  }
  std::string Word(const char* what) {
    std::string word;
    // Word throws instead of returning an empty string, so callers never see a missing argument as
    // "".
    if (!(words >> word)) Fail(std::string("missing ") + what);
    return word;
  }
  long long Number(const char* what, long long low, long long high) {
    const std::string word = Word(what);
    long long value = 0;
    if (!ParseInt(word, &value) || value < low || value > high) {
      Fail(std::string("bad ") + what + " '" + word + "'");
    }
    return value;
  }
  void End() {
    std::string extra;
    if (words >> extra) Fail("unexpected '" + extra + "'");
  }
};

int ParseButton(LineReader& reader) {
  const std::string word = reader.Word("button");
  if (word == "left" || word == "0") return 0;
  if (word == "right" || word == "1") return 1;
  if (word == "middle" || word == "2") return 2;
  // Fail throws, so no value is returned on this path.
  reader.Fail("bad button '" + word + "'");
}

void ReadTiming(LineReader& reader, ScriptedEvent& event) {
  // Absolute passes must lie in 1..2^40 and relative counts in 0..2^40.
  constexpr long long kMaxPass = 1LL << 40;
  const std::string first = reader.Word("pass");
  if (first == "on") {
    event.timing = ScriptTiming::kOnTrace;
    event.trace_kind = reader.Word("trace kind");
    event.trace_arg = reader.Word("trace argument");
  } else if (first.starts_with('+')) {
    event.timing = ScriptTiming::kAfterPasses;
    long long count = 0;
    if (!ParseInt(first.substr(1), &count) || count < 0 || count > kMaxPass) {
      reader.Fail("bad pass count '" + first + "'");
    }
    event.pass = static_cast<uint64_t>(count);
  } else {
    long long pass = 0;
    if (!ParseInt(first, &pass) || pass < 1 || pass > kMaxPass) {
      reader.Fail("bad pass '" + first + "'");
    }
    event.pass = static_cast<uint64_t>(pass);
  }
}

}  // namespace

std::vector<ScriptedEvent> ParseInputScript(const std::string& text) {
  std::vector<ScriptedEvent> events;
  std::istringstream lines(text);
  std::string line;
  int line_number = 0;
  while (std::getline(lines, line)) {
    ++line_number;
    // Dropping a trailing CR makes CR LF scripts parse like LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;

    // line_number counts skipped blank and comment lines too, so error messages match the line in
    // the file.
    LineReader reader{line_number, std::istringstream(line)};
    ScriptedEvent event;
    ReadTiming(reader, event);
    const std::string kind = reader.Word("event kind");
    if (kind == "move" || kind == "down" || kind == "up" || kind == "wheel") {
      event.x = static_cast<int>(reader.Number("x", -100000, 100000));
      event.y = static_cast<int>(reader.Number("y", -100000, 100000));
      if (kind == "move") {
        event.kind = ScriptedEventKind::kMove;
      } else if (kind == "wheel") {
        event.kind = ScriptedEventKind::kWheel;
        event.value = static_cast<int>(reader.Number("wheel delta", -1200000, 1200000));
      } else {
        event.kind = kind == "down" ? ScriptedEventKind::kDown : ScriptedEventKind::kUp;
        event.value = ParseButton(reader);
      }
      reader.End();
    } else if (kind == "key") {
      event.kind = ScriptedEventKind::kKey;
      event.text = reader.Word("key name");
      reader.End();
    } else if (kind == "text") {
      event.kind = ScriptedEventKind::kText;
      // The rest of the line after one blank, so texts may hold blanks.
      const std::streamoff end_of_kind = reader.words.tellg();
      const auto at = static_cast<size_t>(end_of_kind);
      if (end_of_kind < 0 || line[at] != ' ' || at + 1 >= line.size()) {
        reader.Fail("missing text");
      }
      event.text = line.substr(at + 1);
    } else if (kind == "focus") {
      event.kind = ScriptedEventKind::kFocus;
      const std::string which = reader.Word("focus in|out");
      if (which != "in" && which != "out") reader.Fail("bad focus '" + which + "'");
      // Stored as 1 for in and 0 for out, the encoding ScriptedEvent::value documents.
      event.value = which == "in" ? 1 : 0;
      reader.End();
    } else if (kind == "click") {
      event.kind = ScriptedEventKind::kClick;
      event.text = reader.Word("object name");
      reader.End();
    } else if (kind == "quit") {
      event.kind = ScriptedEventKind::kQuit;
      reader.End();
    } else {
      reader.Fail("unknown event kind '" + kind + "'");
    }
    events.push_back(std::move(event));
  }
  // all_of is true for an empty script too, and sorting nothing does no harm.
  const bool passes_only = std::all_of(events.begin(), events.end(), [](const ScriptedEvent& e) {
    return e.timing == ScriptTiming::kAtPass;
  });
  if (passes_only) {
    // stable_sort keeps file order within a pass: "3 key a", "1 move 0 0", "3 key b" become move,
    // key a, key b.
    std::stable_sort(
        events.begin(), events.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.pass < b.pass; });
  }
  return events;
}

}  // namespace sw::platform
