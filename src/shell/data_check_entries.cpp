// The archive as the game reads it: every entry whole, then, after the first start's
// conversion, every picture decoded by the game's own loader.
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "engine/data/file_folder.h"
#include "engine/media/picture_kind.h"
#include "engine/media/surf_engine.h"
#include "shell/data_check_parts.h"
#include "shell/game_data.h"

namespace sw::shell {

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "starweave-check-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), pattern);
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The entries the game's loader takes for pictures, by the same rule.
bool IsPicture(const std::string& name) {
  const std::string kind = media::PictureKind(name);
  return kind == "png" || kind == "jpg";
}

}  // namespace

bool CheckEntries(const fs::path& archive_path, data::FileFolder& folder,
                  std::vector<std::string>& problems) {
  bool all_read = true;
  for (int i = 0; i < folder.Count(); ++i) {
    try {
      folder.ReadFile(i);
    } catch (const std::exception& error) {
      problems.push_back(folder.Dir()[i].name + ": cannot be read: " + error.what());
      all_read = false;
    }
  }
  if (!all_read) return false;  // the first start could not convert it either

  const ScratchFolder scratch;
  fs::path working_path;
  try {
    working_path = ExtractGameData(archive_path, scratch.Path());
  } catch (const std::exception& error) {
    problems.push_back(archive_path.filename().string() +
                       ": the first start cannot convert it: " + error.what());
    return true;
  }
  data::FileFolder working = data::FileFolder::OpenFolder(working_path);
  std::string reason;
  media::SurfaceEngine pictures(
      platform::PixelFormat::kXrgb8888, 800, 600,
      [&reason](const std::string& text, const std::string&) { reason = text; });
  for (const data::DirEntry& entry : working.Dir()) {
    if (!IsPicture(entry.name)) continue;
    reason.clear();
    if (pictures.LoadPictures(working, {entry.name}).empty()) {
      problems.push_back(entry.name + ": the game cannot load it: " + reason);
    }
    pictures.DeleteSurface(entry.name);
  }
  return true;
}

}  // namespace sw::shell
