/*
 * Tests how ResolveFileLocations picks the config, save, state, cache and data folders. Its inputs
 * are the program folder, an optional data folder, an optional user folder and an environment
 * lookup. The fixture builds a fresh program folder under a scratch root and answers environment
 * queries from a map, so each test controls which variables exist.
 */
#include "platform/file_locations.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <fstream>
#include <map>

namespace sw::platform {
namespace {

namespace fs = std::filesystem;

struct Fixture {
  fs::path root = testing_support::ScratchDir();
  fs::path bin = root / "bin";
  std::map<std::string, std::string> env;

  Fixture() { fs::create_directories(bin); }
  FileLocations Resolve(std::optional<fs::path> data = {}, std::optional<fs::path> user = {}) {
    // Names absent from env return no value, so an unset variable reads as missing rather than
    // empty.
    return ResolveFileLocations({bin, data, user, [this](const char* name) {
                                   auto found = env.find(name);
                                   return found == env.end()
                                              ? std::nullopt
                                              : std::optional<std::string>(found->second);
                                 }});
  }
};

TEST(FileLocations, XdgFoldersWithDefaultsAndRelativeValuesIgnored) {
  Fixture f;
  // The state variable holds a relative path, which is ignored. State therefore falls back under
  // HOME/.local/state, as the unset save and cache folders fall back under HOME.
  f.env = {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_STATE_HOME", "relative/x"}};
  const FileLocations l = f.Resolve();
  EXPECT_EQ(l.config_dir, fs::path("/cfg/starweave"));
  EXPECT_EQ(l.save_dir, fs::path("/home/ann/.local/share/starweave"));
  EXPECT_EQ(l.state_dir, fs::path("/home/ann/.local/state/starweave"));
  EXPECT_EQ(l.cache_dir, fs::path("/home/ann/.cache/starweave"));
  EXPECT_EQ(l.data_dir, f.bin);
}

TEST(FileLocations, UserDirAndPortableModeHoldEveryWrittenFile) {
  Fixture f;
  f.env = {{"HOME", "/home/ann"}};
  const FileLocations user = f.Resolve({}, fs::path("/tmp/u"));
  for (const fs::path& dir : {user.config_dir, user.save_dir, user.state_dir, user.cache_dir}) {
    EXPECT_EQ(dir, fs::path("/tmp/u"));
  }
  // A file named portable beside the program makes the program folder hold saved and state files.
  std::ofstream(f.bin / "portable").put('\n');
  const FileLocations portable = f.Resolve();
  EXPECT_EQ(portable.save_dir, f.bin);
  EXPECT_EQ(portable.state_dir, f.bin);
}

TEST(FileLocations, DataFolderPrecedence) {
  Fixture f;
  EXPECT_EQ(f.Resolve().data_dir, f.bin);
  // A share folder next to bin beats bin itself, the environment variable beats that, and an
  // explicit data argument beats both.
  fs::create_directories(f.root / "share" / "starweave");
  EXPECT_EQ(f.Resolve().data_dir, f.root / "share" / "starweave");
  f.env["STARWEAVE_DATA_DIR"] = "/env/data";
  EXPECT_EQ(f.Resolve().data_dir, fs::path("/env/data"));
  EXPECT_EQ(f.Resolve(fs::path("/opt/data")).data_dir, fs::path("/opt/data"));
}

}  // namespace
}  // namespace sw::platform
