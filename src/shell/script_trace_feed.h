// Passes the trace on and lets the input script's waiting line hear each event, by its kind
// and first argument.
#pragma once

#include "platform/app_host.h"
#include "platform/input_scheduler.h"
#include "shell/trace_sink.h"

namespace sw::shell {

class ScriptTraceFeed final : public TraceSink {
 public:
  ScriptTraceFeed(const platform::AppHost& host, platform::InputScheduler& script, TraceSink& next)
      : host_(host), script_(script), next_(next) {}

  void Write(TraceKind kind, std::initializer_list<std::string_view> args) override;

 private:
  const platform::AppHost& host_;
  platform::InputScheduler& script_;
  TraceSink& next_;
};

}  // namespace sw::shell
