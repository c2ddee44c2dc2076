// The test harness's trace: what happens in the game, one event at a time, for scripts and
// program tests to follow. The parts get a sink by reference and tell it what they do.
#pragma once

#include <initializer_list>
#include <string_view>

namespace sw::shell {

struct TraceKind {
  std::string_view name;
};

// A new kind is one line here.
namespace trace {
inline constexpr TraceKind kState{"state"};    // the game state's name
inline constexpr TraceKind kSound{"sound"};    // sound event, its sample or empty
inline constexpr TraceKind kMusic{"music"};    // music asked for
inline constexpr TraceKind kMethod{"method"};  // handler called by name
inline constexpr TraceKind kLevel{"level"};    // level number, way of play
inline constexpr TraceKind kShow{"show"};      // window that joined the stack of shown ones
inline constexpr TraceKind kHide{"hide"};      // window that left it
}  // namespace trace

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Write(TraceKind kind, std::initializer_list<std::string_view> args) = 0;
};

// Without --trace.
class NullTraceSink final : public TraceSink {
 public:
  void Write(TraceKind, std::initializer_list<std::string_view>) override {}
};

}  // namespace sw::shell
