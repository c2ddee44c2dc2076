// One entry of a folder through the picture converter's table of roles: what it becomes in
// the other form. Pure: reads the source folder's loaded entries and changes nothing, so
// entries may be converted side by side.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"
#include "engine/media/png_morf.h"

namespace sw::media {

struct MorfOutput {
  std::string name;
  uint16_t kind_tag = 0;
  std::vector<uint8_t> made;          // bytes made by the conversion, or
  std::span<const uint8_t> borrowed;  // the source's bytes, stored as they are

  std::span<const uint8_t> Bytes() const { return made.empty() ? borrowed : made; }
};

// Every entry of `source` must be loaded. Throws MorfError for a missing partner or a damaged
// picture.
std::vector<MorfOutput> MorfEntry(const data::FileFolder& source, size_t index,
                                  MorfDirection direction, int quality);

}  // namespace sw::media
