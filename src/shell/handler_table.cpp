/*
 * Keys every handler by its lower-cased name, so registration and lookup both ignore case.
 */
#include "shell/handler_table.h"

#include <stdexcept>

#include "engine/core/string_functions.h"

namespace sw::shell {

void HandlerTable::Register(std::string_view name, Handler handler) {
  if (!handlers_.emplace(core::AsciiLower(name), std::move(handler)).second) {
    throw std::logic_error("handler " + std::string(name) + " registered twice");
  }
}

bool HandlerTable::Call(std::string_view name) const {
  const auto found = handlers_.find(core::AsciiLower(name));
  if (found == handlers_.end()) return false;
  // The trace records the name as the caller spelled it, before the handler runs.
  trace_.Write(trace::kMethod, {name});
  found->second();
  return true;
}

}  // namespace sw::shell
