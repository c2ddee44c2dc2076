// Scripts waiting to run: each a list of commands ("ShowModal Form=\"WOptions\";"), queued
// by input handling and run when the input call returns.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw::ui {

struct ScriptCommand {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;

  // The value of the attribute of that name (exact case), or none.
  const std::string* Attribute(std::string_view attribute) const;
};

struct Script {
  std::string sender;
  std::vector<ScriptCommand> commands;
};

class ScriptQueue {
 public:
  // Splits the text at every ";" outside double quotes; text after the last ";" is dropped.
  // An empty text queues nothing.
  void Add(std::string_view sender, std::string_view text);
  // A command made in code, never parsed from text, so that no name can smuggle in another.
  void AddCommand(std::string_view sender, ScriptCommand command);
  // Everything queued so far, in order; the queue is empty afterwards.
  std::vector<Script> TakeAll() { return std::exchange(scripts_, {}); }
  void Clear() { scripts_.clear(); }
  bool Empty() const { return scripts_.empty(); }

 private:
  std::vector<Script> scripts_;
};

}  // namespace sw::ui
