// The handlers that interface scripts and ending effects call by name. Scripts spell one name in
// more than one letter case ("WTitle_BPlay_Mouseup", "WTitle_BPlay_MouseUp"), so case is ignored.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/trace_sink.h"

namespace sw::shell {

class HandlerTable {
 public:
  using Handler = std::function<void()>;

  explicit HandlerTable(TraceSink& trace) : trace_(trace) {}

  // Throws std::logic_error when the name, in any letter case, is taken: which of two handlers
  // of one name ran would be left to chance.
  void Register(std::string_view name, Handler handler);
  // Runs the handler of that name; false when there is none, and the caller decides what an
  // unknown name means.
  bool Call(std::string_view name) const;

 private:
  TraceSink& trace_;
  std::map<std::string, Handler, std::less<>> handlers_;  // by lower-case name
};

// One group of windows puts its handlers into the table; the game window owns the controllers.
class HandlerController {
 public:
  virtual ~HandlerController() = default;
  virtual void Register(HandlerTable& table) = 0;
};

}  // namespace sw::shell
