/*
 * Reads and writes a folder archive: a header holding a label, a version, the entry count and its
 * complement, then one fixed-size directory record per entry, then the entry bytes back to back.
 * OpenFolder checks the header and reads the directory, and LoadEntry brings in entry bytes
 * lazily, opening the file anew each time. AddFile keeps a new entry in memory. SaveFolder loads
 * everything still on disk, lays the entries out in directory order, writes the whole file and
 * then adopts the new offsets.
 */
#include "engine/data/file_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/string_functions.h"
#include "platform/safe_file.h"

namespace sw::data {

namespace {

// The folder file, open only for the length of one operation, as the game's two folders on the
// same file expect.
class FolderFile {
 public:
  explicit FolderFile(const std::filesystem::path& path) : path_(path) {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) Fail();
  }
  FolderFile(const FolderFile&) = delete;
  FolderFile& operator=(const FolderFile&) = delete;
  ~FolderFile() { close(fd_); }

  uint64_t Size() const {
    struct stat info;
    if (fstat(fd_, &info) != 0) Fail();
    return static_cast<uint64_t>(info.st_size);
  }

  // Reads up to `size` bytes at `position`; fewer only where the file ends.
  size_t ReadAt(uint64_t position, uint8_t* into, size_t size) const {
    size_t done = 0;
    while (done < size) {
      // pread leaves the file position alone. An interrupted call is retried, and a short read
      // continues from where it stopped.
      const ssize_t n = pread(fd_, into + done, size - done, static_cast<off_t>(position + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail();
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

 private:
  [[noreturn]] void Fail() const {
    // Fail is called right after the failing call, so errno still holds its error.
    throw std::system_error(errno, std::generic_category(), path_.string());
  }

  std::filesystem::path path_;
  int fd_ = -1;
};

uint16_t Read16(const uint8_t* p) {
  // The value is little-endian, so the bytes 0x34, 0x12 read as 0x1234.
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void Write16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

void Write32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Names that lookups take for the same have the same key.
std::string NameKey(std::string_view name) {
  return core::AsciiLower(name);
}

// Grows by doubling: room for exactly one more each time would copy the whole directory on
// every add.
template <typename T>
void MakeRoomForOne(std::vector<T>& items) {
  // Reserving ahead lets the push_back calls in AddFile run without reallocating. 16 items at
  // capacity 16 reserve 32, and an empty vector reserves 16.
  if (items.size() == items.capacity()) items.reserve(std::max<size_t>(16, 2 * items.size()));
}

// The fixed text first, then where it happened: the archive, and the entry when there is one.
FileFolderError FolderError(const char* text, const std::filesystem::path& archive,
                            std::string_view entry = {}) {
  std::string message = std::string(text) + ": " + archive.string();
  if (!entry.empty()) message += ", entry " + std::string(entry);
  return FileFolderError(message);
}

uint32_t DataStartFor(size_t count) {
  return static_cast<uint32_t>(kFolderHeaderSize + kDirEntrySize * count);
}

}  // namespace

FileFolder::FileFolder(std::filesystem::path file_name) : file_name_(std::move(file_name)) {}

FileFolder FileFolder::CreateEmptyFolder(std::filesystem::path file_name) {
  return FileFolder(std::move(file_name));
}

FileFolder FileFolder::OpenFolder(std::filesystem::path file_name) {
  FileFolder folder(std::move(file_name));
  const FolderFile file(folder.file_name_);

  uint8_t header[kFolderHeaderSize];
  // Short reads report fewer bytes instead of failing, so a file shorter than the header is caught
  // here.
  if (file.ReadAt(0, header, sizeof header) < sizeof header) {
    throw FolderError("Cannot open FileFolder (wrong file size)", folder.file_name_);
  }
  if (Read16(header) != FolderMagic)
    throw FolderError("Cannot open FileFolder (broked label)", folder.file_name_);
  if (Read16(header + 2) > 0)
    throw FolderError("Cannot open FileFolder (wrong version)", folder.file_name_);
  const uint16_t count = Read16(header + 4);
  // The count is stored twice, the second time inverted, so a count of 3 is followed by 0xFFFC.
  if (count != static_cast<uint16_t>(~Read16(header + 6))) {
    throw FolderError("Cannot open FileFolder (wrong sizing)", folder.file_name_);
  }

  const uint32_t data_start = DataStartFor(count);
  // The file must at least hold every directory record.
  if (file.Size() < data_start)
    throw FolderError("Cannot open Dir (wrong size)", folder.file_name_);
  std::vector<uint8_t> raw_dir(kDirEntrySize * count);
  if (file.ReadAt(kFolderHeaderSize, raw_dir.data(), raw_dir.size()) < raw_dir.size()) {
    throw FolderError("Cannot open Dir (wrong size)", folder.file_name_);
  }

  folder.dir_.resize(count);
  folder.files_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* raw = raw_dir.data() + kDirEntrySize * i;
    // The first byte of a record is the name length, followed by the name. The fields at 36, 40
    // and 44 are the offset, size and kind tag.
    if (raw[0] > kMaxNameLength)
      throw FolderError("Cannot open Dir (wrong size)", folder.file_name_);
    DirEntry& entry = folder.dir_[i];
    entry.name.assign(reinterpret_cast<const char*>(raw + 1), raw[0]);
    entry.offset = Read32(raw + 36);
    entry.size = Read32(raw + 40);
    entry.kind_tag = Read16(raw + 44);
  }
  // A damaged folder may hold a name twice: lookups find the first.
  for (size_t i = 0; i < count; ++i) {
    // emplace leaves an existing key untouched, which is how the first index wins.
    folder.first_of_name_.emplace(NameKey(folder.dir_[i].name), static_cast<int>(i));
  }
  folder.data_start_ = data_start;
  return folder;
}

int FileFolder::IndexOfFile(std::string_view name) const {
  const auto found = first_of_name_.find(NameKey(name));
  return found == first_of_name_.end() ? -1 : found->second;
}

void FileFolder::LoadFile(std::string_view name) {
  const int index = IndexOfFile(name);
  if (index < 0) throw FolderError("Cannot load file (wrong file name)", file_name_, name);
  LoadEntry(static_cast<size_t>(index));
}

void FileFolder::LoadAllFiles() {
  // By index, not by name: a damaged folder may hold one name twice.
  for (size_t i = 0; i < files_.size(); ++i) {
    // Entries already loaded or added in memory are not read again.
    if (files_[i].load_state == LoadState::kOnDisk) LoadEntry(i);
  }
}

const ByteBuffer& FileFolder::ReadFile(int index) {
  // A negative index becomes a huge size_t, so files_.at throws std::out_of_range.
  const auto slot = static_cast<size_t>(index);
  LoadEntry(slot);
  return files_.at(slot).stream;
}

void FileFolder::LoadEntry(size_t index) {
  MemFile& slot = files_.at(index);
  // Only in-memory additions are skipped. An entry that was already loaded is read again from disk
  // and its buffer is replaced.
  if (slot.load_state == LoadState::kAddedInMemory) return;
  const DirEntry& entry = dir_[index];

  const FolderFile file(file_name_);
  // The sum is taken in 64 bits, so a 32-bit offset plus a size cannot wrap.
  const uint64_t position = uint64_t{data_start_} + entry.offset;
  // Offsets are not checked on open, so a directory record pointing past the file is caught here.
  if (position + entry.size > file.Size()) {
    throw FolderError("Cannot load file (wrong file size)", file_name_, entry.name);
  }
  ByteBuffer bytes = ByteBuffer::ForOverwrite(entry.size);
  if (file.ReadAt(position, bytes.Data(), bytes.Size()) != bytes.Size()) {
    throw FolderError("Cannot load file (wrong file size)", file_name_, entry.name);
  }
  // The slot changes only after a full read, so a failed load leaves it as it was.
  slot.stream = std::move(bytes);
  slot.load_state = LoadState::kLoaded;
}

void FileFolder::AddFile(std::string_view name, uint16_t kind_tag, std::span<const uint8_t> bytes) {
  // The name is cut to kMaxNameLength bytes before anything else.
  const std::string_view stored_name = name.substr(0, kMaxNameLength);
  // The stored name is the one that must be unique: two long names alike in their first 32
  // characters would otherwise leave the second unreachable.
  std::string key = NameKey(stored_name);
  if (first_of_name_.contains(key))
    throw FolderError("Cannot add file (dublicate)", file_name_, stored_name);
  if (dir_.size() >= kMaxFolderEntries)
    throw FolderError("Cannot add file (folder full)", file_name_, stored_name);
  // The size must fit the 32-bit size field of the directory.
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
    throw FolderError("Cannot add file (too large)", file_name_, stored_name);
  }

  // The offset stays 0 until SaveFolder lays the entries out.
  DirEntry entry{std::string(stored_name), 0, static_cast<uint32_t>(bytes.size()), kind_tag};
  MemFile slot{ByteBuffer(bytes), LoadState::kAddedInMemory};
  // Everything that may fail comes first, so a failed add changes nothing.
  MakeRoomForOne(dir_);
  MakeRoomForOne(files_);
  // The index of the new entry is the size before the push.
  first_of_name_.emplace(std::move(key), static_cast<int>(dir_.size()));
  dir_.push_back(std::move(entry));
  files_.push_back(std::move(slot));
}

FileFolder::Layout FileFolder::RecalcOffsets() const {
  Layout layout{DataStartFor(dir_.size()), {}};
  layout.offsets.reserve(dir_.size());
  uint64_t offset = 0;
  for (const DirEntry& entry : dir_) {
    // The check runs before each entry, so the start of every entry fits the 32-bit field. Sizes
    // 10 and 20 give offsets 0 and 10, then 30 for a third entry.
    if (offset > std::numeric_limits<uint32_t>::max()) {
      throw FolderError("Cannot save FileFolder (too large)", file_name_);
    }
    layout.offsets.push_back(static_cast<uint32_t>(offset));
    offset += entry.size;
  }
  return layout;
}

void FileFolder::SaveFolder() {
  // Every slot must hold its bytes before the file they came from is replaced.
  LoadAllFiles();
  const Layout layout = RecalcOffsets();

  const size_t count = dir_.size();
  // The head is zero-filled, so the name bytes past each name's length are written as zeros.
  std::string head(layout.data_start, '\0');
  auto* out = reinterpret_cast<uint8_t*>(head.data());
  Write16(out, FolderMagic);
  Write16(out + 2, 0);
  Write16(out + 4, static_cast<uint16_t>(count));
  Write16(out + 6, static_cast<uint16_t>(~count));
  for (size_t i = 0; i < count; ++i) {
    uint8_t* raw = out + kFolderHeaderSize + kDirEntrySize * i;
    const DirEntry& entry = dir_[i];
    raw[0] = static_cast<uint8_t>(entry.name.size());
    std::copy(entry.name.begin(), entry.name.end(), raw + 1);
    Write32(raw + 36, layout.offsets[i]);
    Write32(raw + 40, entry.size);
    Write16(raw + 44, entry.kind_tag);
  }

  std::vector<std::string_view> pieces;
  pieces.reserve(count + 1);
  pieces.push_back(head);
  // Entry bytes follow the head in directory order, the same order RecalcOffsets used.
  for (const MemFile& slot : files_) pieces.push_back(slot.stream.Text());
  platform::WriteFileAtomically(file_name_, pieces);

  // The new offsets are adopted only after the write returns, so a failed save leaves offsets that
  // match the old file.
  data_start_ = layout.data_start;
  for (size_t i = 0; i < count; ++i) dir_[i].offset = layout.offsets[i];
}

}  // namespace sw::data
