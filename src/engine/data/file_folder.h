// The file folder: the game's data archive, one file holding named byte blobs behind a
// directory. Every reader follows one pattern: IndexOfFile, then ReadFile (which loads the entry
// from disk unless it was added in memory), then parse the bytes.
//
// The file is untrusted: every size read from it is checked against the file before anything
// is allocated for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/byte_buffer.h"

namespace sw::data {

// Raised with the archive's fixed texts ("Cannot open FileFolder (broked label)", ...). Errors
// of the file system itself surface as std::system_error.
class FileFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint16_t FolderMagic = 12345;
inline constexpr size_t kFolderHeaderSize = 8;
inline constexpr size_t kDirEntrySize = 48;
inline constexpr size_t kMaxNameLength = 32;
inline constexpr size_t kMaxFolderEntries = 65535;

struct DirEntry {
  std::string name;     // at most kMaxNameLength 8-bit characters
  uint32_t offset = 0;  // from DataStart; undefined for an added entry until RecalcOffsets
  uint32_t size = 0;
  uint16_t kind_tag = 0;  // stored and copied, never interpreted here
};

enum class LoadState : uint8_t {
  kLoaded = 0,         // the stream holds the entry's bytes, read from disk
  kOnDisk = 1,         // the stream is empty
  kAddedInMemory = 2,  // the stream is the entry's only copy
};

struct MemFile {
  ByteBuffer stream;
  LoadState load_state = LoadState::kOnDisk;
};

class FileFolder {
 public:
  // Reads and checks the header and the directory; no entry is loaded yet. The file is closed
  // again before returning.
  static FileFolder OpenFolder(std::filesystem::path file_name);
  // An empty folder that SaveFolder will write to file_name; nothing is read or written now.
  static FileFolder CreateEmptyFolder(std::filesystem::path file_name);

  const std::filesystem::path& FileName() const { return file_name_; }
  int Count() const { return static_cast<int>(dir_.size()); }
  uint32_t DataStart() const { return data_start_; }
  const std::vector<DirEntry>& Dir() const { return dir_; }
  const std::vector<MemFile>& Files() const { return files_; }

  // Index of the first entry of that name, letters compared without regard to ASCII case
  // (bytes above 127 compare as they are); -1 if none.
  int IndexOfFile(std::string_view name) const;

  // Reads the entry from disk into its stream. An entry added in memory is left as it is (its
  // stream is its only copy), and a failed read leaves the slot as it was.
  void LoadFile(std::string_view name);
  void LoadAllFiles();

  // The read pattern in one call: the bytes of entry `index`, loaded from disk unless the entry
  // was added in memory. A slot already loaded is read again: the folder keeps no other cache.
  const ByteBuffer& ReadFile(int index);

  // Appends an entry holding a copy of `bytes`; the name is cut to its first 32 characters.
  void AddFile(std::string_view name, uint16_t kind_tag, std::span<const uint8_t> bytes);

  // Writes the whole folder to its file name. Every entry is read into memory first, since the
  // file replaced may be the one they come from; the old file is replaced only once the new one
  // is completely on disk.
  void SaveFolder();

 private:
  struct Layout {
    uint32_t data_start;
    std::vector<uint32_t> offsets;
  };

  explicit FileFolder(std::filesystem::path file_name);
  void LoadEntry(size_t index);
  // The entries laid out one after the other in directory order. Kept apart from the folder
  // until the file is written: entries still on disk must be read at their old places.
  Layout RecalcOffsets() const;

  std::filesystem::path file_name_;
  uint32_t data_start_ = kFolderHeaderSize;
  std::vector<DirEntry> dir_;
  std::vector<MemFile> files_;  // parallel to dir_
  // Name with ASCII letters in small case -> index of its first entry, so that lookups, and
  // the check for duplicates as a large folder is filled, take the same time at any size.
  std::unordered_map<std::string, int> first_of_name_;
};

}  // namespace sw::data
