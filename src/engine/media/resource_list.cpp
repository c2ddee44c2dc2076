/*
 * Keeps the opened folders in a vector. A reference returned earlier may dangle after a later
 * AddFolder.
 */
#include "engine/media/resource_list.h"

namespace sw::media {

TFileFolder& TResourceList::AddFolder(const std::filesystem::path& file_name) {
  folders_.push_back(TFileFolder::OpenFolder(file_name));
  return folders_.back();
}

}  // namespace sw::media
