// Opening a folder from any bytes either fails with the archive's message or gives a directory
// that lookups agree with.
#include <cstddef>
#include <cstdint>

#include "engine/data/file_folder.h"
#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInputFile input;
  using sw::data::FileFolder;
  try {
    const FileFolder folder = FileFolder::OpenFolder(input.Write(data, size));
    if (folder.DataStart() != 8 + 48 * static_cast<uint32_t>(folder.Count())) __builtin_trap();
    for (int i = 0; i < folder.Count(); ++i) {
      const sw::data::DirEntry& entry = folder.Dir()[i];
      if (entry.name.size() > sw::data::kMaxNameLength) __builtin_trap();
      const int found = folder.IndexOfFile(entry.name);
      if (found < 0 || found > i) __builtin_trap();
      if (!folder.Files()[i].stream.Empty()) __builtin_trap();
    }
  } catch (const sw::data::FileFolderError&) {
  }
  return 0;
}
