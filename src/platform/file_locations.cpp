/*
 * Picks the read-only data folder from the option, then the STARWEAVE_DATA_DIR variable, then a
 * share folder beside the executable, and last the executable folder itself. The written folders
 * then either all go to one folder, taken from the user option or from a "portable" marker file,
 * or are placed under the XDG base folders. The environment is read only through inputs.getenv, so
 * callers can supply their own.
 */
#include "platform/file_locations.h"

#include <cstdlib>
#include <system_error>

namespace sw::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "starweave";

fs::path XdgDir(const FileLocationInputs& inputs, const char* variable, const fs::path& home,
                const char* fallback) {
  // An empty or relative value falls back to the home path, e.g. XDG_CONFIG_HOME="cfg" gives
  // HOME/.config/starweave.
  if (auto value = inputs.getenv(variable); value && !value->empty()) {
    fs::path dir(*value);
    if (dir.is_absolute()) return dir / kAppFolder;
  }
  return home / fallback / kAppFolder;
}

}  // namespace

FileLocations ResolveFileLocations(const FileLocationInputs& inputs) {
  FileLocations locations;

  if (inputs.data_dir_option) {
    locations.data_dir = *inputs.data_dir_option;
  } else if (auto env = inputs.getenv("STARWEAVE_DATA_DIR"); env && !env->empty()) {
    locations.data_dir = *env;
  } else if (fs::path shared = inputs.executable_dir / ".." / "share" / kAppFolder;
             fs::is_directory(shared)) {
    // lexically_normal removes the "..", e.g. /opt/game/bin/../share/starweave becomes
    // /opt/game/share/starweave.
    locations.data_dir = shared.lexically_normal();
  } else {
    locations.data_dir = inputs.executable_dir;
  }

  std::optional<fs::path> single_folder = inputs.user_dir_option;
  std::error_code ignored;
  // The error_code overload makes an unreadable folder count as having no marker instead of
  // throwing.
  if (!single_folder && fs::exists(inputs.executable_dir / "portable", ignored)) {
    single_folder = inputs.executable_dir;
  }
  if (single_folder) {
    locations.config_dir = locations.save_dir = locations.state_dir = *single_folder;
    locations.cache_dir = *single_folder;
    return locations;
  }

  // Without a usable HOME the root is used, e.g. /.config/starweave.
  fs::path home = "/";
  if (auto value = inputs.getenv("HOME"); value && !value->empty()) home = *value;
  locations.config_dir = XdgDir(inputs, "XDG_CONFIG_HOME", home, ".config");
  locations.save_dir = XdgDir(inputs, "XDG_DATA_HOME", home, ".local/share");
  locations.state_dir = XdgDir(inputs, "XDG_STATE_HOME", home, ".local/state");
  locations.cache_dir = XdgDir(inputs, "XDG_CACHE_HOME", home, ".cache");
  return locations;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

fs::path ExecutableDir() {
  std::error_code error;
  // /proc/self/exe is the Linux link to the running binary; when it cannot be read, the working
  // folder stands in.
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path();
  return self.parent_path();
}

}  // namespace sw::platform
