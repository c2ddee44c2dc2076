// Where the game reads its shipped files and writes the player's files.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sw::platform {

struct FileLocations {
  std::filesystem::path data_dir;    // shipped, read-only: game.zxc, GameParams.xml, Sounds/, lng/
  std::filesystem::path config_dir;  // options.cfg and the settings file
  std::filesystem::path save_dir;    // players.dat, HighScores.dat, a recorded Demo.dat
  std::filesystem::path state_dir;   // Starweave.log, Stat.log, CurrentSurfaces.log
  std::filesystem::path cache_dir;   // temp/game.zxc
};

struct FileLocationInputs {
  std::filesystem::path executable_dir;
  std::optional<std::filesystem::path> data_dir_option;  // --data-dir
  std::optional<std::filesystem::path> user_dir_option;  // --user-dir
  // Reads an environment variable; nullopt when unset.
  std::function<std::optional<std::string>(const char*)> getenv;
};

// Follows the XDG base-directory rules (relative values are ignored). A user folder given on
// the command line, or a file named "portable" beside the executable, puts every written
// file in one folder.
FileLocations ResolveFileLocations(const FileLocationInputs& inputs);

// The environment of this process.
std::optional<std::string> ProcessEnvironment(const char* name);

// Folder of the running executable.
std::filesystem::path ExecutableDir();

}  // namespace sw::platform
