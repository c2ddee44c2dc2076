#include "shell/handler_table.h"

#include <stdexcept>

namespace sw::shell {

namespace {

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

void HandlerTable::Register(std::string_view name, Handler handler) {
  if (!handlers_.emplace(LowerCase(name), std::move(handler)).second) {
    throw std::logic_error("handler " + std::string(name) + " registered twice");
  }
}

bool HandlerTable::Call(std::string_view name) const {
  const auto found = handlers_.find(LowerCase(name));
  if (found == handlers_.end()) return false;
  trace_.Write(trace::kMethod, {name});
  found->second();
  return true;
}

}  // namespace sw::shell
