// starweave-tool: the game's data tools, one subcommand each. Output goes to stdout, errors
// to stderr with the system's own message; exit 1 on failure, 2 on bad usage.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/tool_commands.h"

namespace sw::tool {

namespace {
// The vector is a function-local static so that registration objects in any file, built during
// static initialization in any order, find it constructed before they push into it.
std::vector<ToolCommand>& Commands() {
  static std::vector<ToolCommand> commands;
  return commands;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: starweave-tool COMMAND [ARGS...]\n\ncommands:\n");
  // The sort works on a copy, so only the printed list is alphabetical; the registry keeps
  // registration order for main's lookup.
  std::vector<ToolCommand> sorted = Commands();
  std::sort(sorted.begin(), sorted.end(),
            [](const ToolCommand& a, const ToolCommand& b) { return a.name < b.name; });
  for (const ToolCommand& command : sorted) {
    std::fprintf(out, "  %s %s\n", command.name.c_str(), command.usage.c_str());
  }
}
}  // namespace

// Registration happens when a namespace-scope ToolCommandRegistration is constructed, before main
// runs. A repeated name is stored as a second entry, and main's find_if picks the first one
// registered.
ToolCommandRegistration::ToolCommandRegistration(ToolCommand command) {
  Commands().push_back(std::move(command));
}

const std::vector<ToolCommand>& RegisteredToolCommands() {
  return Commands();
}

}  // namespace sw::tool

int main(int argc, char** argv) {
  using namespace sw::tool;
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  const auto& commands = RegisteredToolCommands();
  auto found = std::find_if(commands.begin(), commands.end(),
                            [&](const ToolCommand& command) { return command.name == name; });
  if (found == commands.end()) {
    std::fprintf(stderr, "starweave-tool: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return 2;
  }
  try {
    // Only the arguments after the command name reach the handler, and its return value becomes
    // the exit code.
    return found->run(ToolArgs(argv + 2, argv + argc));
  } catch (const UsageError& error) {
    std::fprintf(stderr, "starweave-tool %s: %s\nusage: starweave-tool %s %s\n", name.c_str(),
                 error.what(), name.c_str(), found->usage.c_str());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
