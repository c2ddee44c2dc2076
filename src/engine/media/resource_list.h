// The resource list: the data folders the surface engine's owner keeps open besides its own.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/media/file_folder.h"

namespace sw::media {

class TResourceList {
 public:
  // Opens a folder on the file and keeps it; the archive's errors pass through.
  TFileFolder& AddFolder(const std::filesystem::path& file_name);
  std::vector<TFileFolder>& Folders() { return folders_; }

 private:
  std::vector<TFileFolder> folders_;
};

}  // namespace sw::media
