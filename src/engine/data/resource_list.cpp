/*
 * Opens an archive folder on the given file and appends it to the list.
 */
#include "engine/data/resource_list.h"

namespace sw::data {

FileFolder& ResourceList::AddFolder(const std::filesystem::path& file_name) {
  folders_.push_back(FileFolder::OpenFolder(file_name));
  return folders_.back();
}

}  // namespace sw::data
