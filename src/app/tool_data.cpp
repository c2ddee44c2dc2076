// Data tools: the start-up picture list of an archive folder being staged, and the check of
// a distribution against every name the game looks up.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/tool_commands.h"
#include "platform/safe_file.h"
#include "shell/data_check.h"
#include "shell/data_names.h"

namespace sw::tool {

namespace {

int SurfacesDat(const ToolArgs& args) {
  if (args.size() != 1) throw UsageError("expected an archive folder");
  const std::filesystem::path folder = args[0];
  platform::WriteFileAtomically(folder / shell::kSurfaceListFile, shell::MakeSurfaceList(folder));
  return 0;
}

int CheckData(const ToolArgs& args) {
  if (args.size() != 1) throw UsageError("expected a distribution folder");
  const std::vector<std::string> problems = shell::CheckDistribution(args[0]);
  for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "check-data: %zu problem%s in %s\n", problems.size(),
                 problems.size() == 1 ? "" : "s", args[0].c_str());
    return 1;
  }
  std::printf("check-data: %s has everything the game looks up\n", args[0].c_str());
  return 0;
}

const ToolCommandRegistration surfaces_dat_command({"surfaces-dat", "ARCHIVE_DIR", SurfacesDat});
const ToolCommandRegistration check_data_command({"check-data", "DIST_DIR", CheckData});

}  // namespace

}  // namespace sw::tool
