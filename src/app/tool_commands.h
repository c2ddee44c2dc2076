// Subcommands of starweave-tool. Each tool_*.cpp file registers its own commands with a
// static ToolCommandRegistration, so adding a command touches only its own file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace sw::tool {

using ToolArgs = std::vector<std::string>;

// Thrown for a malformed command line: the tool prints the usage and exits with 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ToolCommand {
  std::string name;
  std::string usage;                // arguments after the name, for the help text
  int (*run)(const ToolArgs& args); // args exclude the command name; returns the exit code
};

struct ToolCommandRegistration {
  explicit ToolCommandRegistration(ToolCommand command);
};

const std::vector<ToolCommand>& RegisteredToolCommands();

}  // namespace sw::tool
