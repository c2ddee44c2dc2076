// Opening a folder from any bytes either fails with the archive's message or gives a directory
// that lookups agree with.
#include <cstddef>
#include <cstdint>

#include "engine/media/file_folder.h"
#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInputFile input;
  using sw::media::TFileFolder;
  try {
    const TFileFolder folder = TFileFolder::OpenFolder(input.Write(data, size));
    if (folder.DataStart() != 8 + 48 * static_cast<uint32_t>(folder.Count())) __builtin_trap();
    for (int i = 0; i < folder.Count(); ++i) {
      const sw::media::TDirEntry& entry = folder.Dir()[i];
      if (entry.name.size() > sw::media::kMaxNameLength) __builtin_trap();
      const int found = folder.IndexOfFile(entry.name);
      if (found < 0 || found > i) __builtin_trap();
      if (!folder.Files()[i].stream.Empty()) __builtin_trap();
    }
  } catch (const sw::media::FileFolderError&) {
  }
  return 0;
}
