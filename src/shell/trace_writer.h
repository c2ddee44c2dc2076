// The trace as text: "PASS<TAB>KIND<TAB>ARG..." a line, flushed at once so a run that is
// killed keeps what it wrote.
#pragma once

#include <cstdio>
#include <filesystem>

#include "platform/app_host.h"
#include "shell/trace_sink.h"

namespace sw::shell {

class TraceWriter final : public TraceSink {
 public:
  // `file` "-" is the standard output. Throws std::runtime_error when the file cannot be made.
  TraceWriter(const platform::AppHost& host, const std::filesystem::path& file);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void Write(TraceKind kind, std::initializer_list<std::string_view> args) override;

 private:
  const platform::AppHost& host_;
  std::FILE* out_;
  bool owns_out_;
};

}  // namespace sw::shell
