// A trace sink that keeps each event as "KIND ARG ARG..." for tests to compare.
#pragma once

#include <string>
#include <vector>

#include "shell/trace_sink.h"

namespace sw::shell::testing {

struct RecordingTrace final : TraceSink {
  void Write(TraceKind kind, std::initializer_list<std::string_view> args) override {
    std::string line(kind.name);
    for (const std::string_view arg : args) (line += ' ') += arg;
    lines.push_back(std::move(line));
  }
  std::vector<std::string> lines;
};

}  // namespace sw::shell::testing
