/*
 * Tells the input script the pass number, kind name and first argument of each trace event, then
 * forwards the event to the next sink.
 */
#include "shell/script_trace_feed.h"

namespace sw::shell {

void ScriptTraceFeed::Write(TraceKind kind, std::initializer_list<std::string_view> args) {
  const std::string_view first = args.size() == 0 ? std::string_view() : *args.begin();
  script_.NoteTraceEvent(host_.PassNumber(), kind.name, first);
  next_.Write(kind, args);
}

}  // namespace sw::shell
