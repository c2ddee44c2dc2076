// The resource list: the data folders the surface engine's owner keeps open besides its own.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/data/file_folder.h"

namespace sw::data {

class ResourceList {
 public:
  // Opens a folder on the file and keeps it; the archive's errors pass through.
  FileFolder& AddFolder(const std::filesystem::path& file_name);
  std::vector<FileFolder>& Folders() { return folders_; }

 private:
  std::vector<FileFolder> folders_;
};

}  // namespace sw::data
