// Loading every entry of a folder made of any bytes, then saving it over the file it came from:
// what loaded must come back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"
#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInputFile input;
  using sw::data::FileFolder;
  using sw::data::FileFolderError;
  try {
    FileFolder folder = FileFolder::OpenFolder(input.Write(data, size));
    std::vector<std::string> loaded;
    bool all_loaded = true;
    for (int i = 0; i < folder.Count(); ++i) {
      try {
        const sw::data::ByteBuffer& bytes = folder.ReadFile(i);
        if (bytes.Size() != folder.Dir()[i].size) __builtin_trap();
        loaded.emplace_back(bytes.Text());
      } catch (const FileFolderError&) {
        if (!folder.Files()[i].stream.Empty()) __builtin_trap();
        all_loaded = false;
      }
    }
    if (!all_loaded) return 0;

    folder.SaveFolder();
    FileFolder saved = FileFolder::OpenFolder(folder.FileName());
    if (saved.Count() != folder.Count()) __builtin_trap();
    for (int i = 0; i < saved.Count(); ++i) {
      if (saved.ReadFile(i).Text() != loaded[i]) __builtin_trap();
      if (saved.Dir()[i].name != folder.Dir()[i].name) __builtin_trap();
      if (saved.Dir()[i].kind_tag != folder.Dir()[i].kind_tag) __builtin_trap();
    }
  } catch (const FileFolderError&) {
  }
  return 0;
}
