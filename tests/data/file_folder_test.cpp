/*
 * Tests FileFolder, an archive with an 8-byte header of four little-endian 16-bit fields (magic,
 * version, entry count and a check value), then one 48-byte directory record per entry, then entry
 * data addressed from the end of the directory. The helpers build such archives byte by byte in a
 * per-process temporary directory and open them with OpenFolder. The tests cover the refusal texts
 * and lazy loading through LoadFile, ReadFile and LoadAllFiles. They also cover case-folded lookup
 * by IndexOfFile, and AddFile followed by SaveFolder, which rewrites the archive with contiguous
 * data.
 */
#include "engine/data/file_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace sw::data {
namespace {

namespace fs = std::filesystem;

// Low byte first, so 0x1234 becomes the bytes 34 12.
std::string Le16(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Two little-endian halves, low half first: 0x00010002 gives the bytes 02 00 01 00.
std::string Le32(uint32_t value) {
  return Le16(value & 0xFFFF) + Le16(value >> 16);
}

// Field order is magic, version, count, check, 8 bytes in all. The defaults are the values an
// accepted archive carries, since BadHeadersAndDirectoriesAreRefused refuses magic 12346 and
// versions 1 and 0x8000.
std::string Header(uint16_t count, uint16_t check, uint16_t magic = 12345, uint16_t version = 0) {
  return Le16(magic) + Le16(version) + Le16(count) + Le16(check);
}

// A consistent header: the check is the bitwise complement of the count, so Header(3) carries
// 0xFFFC, while 0xFFFB is refused as wrong sizing.
std::string Header(uint16_t count) {
  return Header(count, static_cast<uint16_t>(~count));
}

// One 48-byte directory entry; the undefined bytes are filled with junk, as a reader must
// ignore them.
std::string DirEntry(const std::string& name, uint32_t offset, uint32_t size, uint16_t kind = 0,
                     uint8_t name_length = 255) {
  // A name_length of 255 means use the real length; any other value is written as given, so the
  // length byte can disagree with the name, as the case with 200 needs.
  std::string raw(1, static_cast<char>(name_length == 255 ? name.size() : name_length));
  raw += name;
  // The length byte and the name fill at most 36 bytes. Padding with 0x5A instead of zeros shows
  // that the reader stops at the length byte. A 33-character name still fits here and is refused
  // by the reader, not by this helper.
  raw.resize(36, '\x5A');
  // 36 + 4 + 4 + 2 + 2 = 48 bytes: name field, offset, size, kind, then two junk bytes.
  return raw + Le32(offset) + Le32(size) + Le16(kind) + "\x77\x77";
}

// Reads the whole file in binary mode, so no line ends are translated.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test binaries running at the same time from sharing one directory.
    dir_ = fs::temp_directory_path() / ("file_folder_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each call with the default name overwrites the same archive, so a loop of cases reuses one
  // path.
  fs::path Write(const std::string& bytes, const std::string& name = "game.zxc") {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Three entries whose data lie out of directory order with a gap, as another writer might
  // leave them: "Cursor.png" (kind 2), "level1.xml" (kind 0), "empty" (size 0, kind 1).
  fs::path WriteThreeEntries() {
    std::string file = Header(3);
    // Offsets count from the end of the directory: level1.xml takes data bytes 0 to 5, "GAP" fills
    // 6 to 8, and Cursor.png takes 9 to 12. The entry "empty" sits at 13, the very end of the
    // data, with size 0.
    file += DirEntry("Cursor.png", 9, 4, 2);
    file += DirEntry("level1.xml", 0, 6, 0);
    file += DirEntry("empty", 13, 0, 1);
    file += "<lvl/>" + std::string("GAP") + "\x89PNG";
    return Write(file);
  }

  // ReadFile loads an entry that is still on disk, as the load state checked after it in
  // LoadFileReadsTheEntryWhereverItLies shows.
  std::string Bytes(FileFolder& folder, std::string_view name) {
    return std::string(folder.ReadFile(folder.IndexOfFile(name)).Text());
  }

  fs::path dir_;
};

TEST_F(FileFolderTest, BadHeadersAndDirectoriesAreRefused) {
  // Each case breaks one rule: fewer than 8 bytes, a changed magic, version 1 or 0x8000, or a
  // check that is not the count's complement. The rest give a directory that cannot be read:
  // records cut short or missing, a count far beyond the file, a 33-character name, or a length
  // byte of 200 past the name field.
  const std::pair<std::string, const char*> cases[] = {
      {"", "Cannot open FileFolder (wrong file size)"},
      {Header(0).substr(0, 7), "Cannot open FileFolder (wrong file size)"},
      {Header(0, 0xFFFF, 12346), "Cannot open FileFolder (broked label)"},
      {Header(0, 0xFFFF, 12345, 1), "Cannot open FileFolder (wrong version)"},
      {Header(0, 0xFFFF, 12345, 0x8000), "Cannot open FileFolder (wrong version)"},
      {Header(3, 0xFFFB), "Cannot open FileFolder (wrong sizing)"},
      {Header(0, 0), "Cannot open FileFolder (wrong sizing)"},
      {Header(3, 0xFFFC), "Cannot open Dir (wrong size)"},
      {Header(1) + DirEntry("a", 0, 0).substr(0, 47), "Cannot open Dir (wrong size)"},
      {Header(1) + DirEntry(std::string(33, 'n'), 0, 0), "Cannot open Dir (wrong size)"},
      {Header(1) + DirEntry("a", 0, 0, 0, 200), "Cannot open Dir (wrong size)"},
      // A count that promises far more directory than the file holds.
      {Header(65535) + DirEntry("a", 0, 0), "Cannot open Dir (wrong size)"},
  };
  // All cases write to the same default path, so the expected text can quote that path.
  for (const auto& [bytes, message] : cases) {
    const fs::path path = Write(bytes);
    try {
      FileFolder::OpenFolder(path);
      ADD_FAILURE() << "opened a folder that should fail with " << message;
    } catch (const FileFolderError& error) {
      // The fixed text, then the archive it came from.
      EXPECT_EQ(error.what(), std::string(message) + ": " + path.string());
    }
  }
}

TEST_F(FileFolderTest, MissingFileIsAFileSystemError) {
  // An absent archive surfaces as std::system_error, not as FileFolderError.
  EXPECT_THROW(FileFolder::OpenFolder(dir_ / "absent.zxc"), std::system_error);
}

TEST_F(FileFolderTest, OpenReadsTheDirectoryAndLoadsNothing) {
  FileFolder folder = FileFolder::OpenFolder(WriteThreeEntries());
  ASSERT_EQ(folder.Count(), 3);
  // Data starts after the 8-byte header and three 48-byte records, at byte 152.
  EXPECT_EQ(folder.DataStart(), 8u + 3 * 48);
  EXPECT_EQ(folder.Dir()[0].name, "Cursor.png");
  EXPECT_EQ(folder.Dir()[0].offset, 9u);
  EXPECT_EQ(folder.Dir()[0].size, 4u);
  EXPECT_EQ(folder.Dir()[0].kind_tag, 2);
  EXPECT_EQ(folder.Dir()[2].kind_tag, 1);
  // Opening reads only the directory: every slot stays on disk with an empty stream.
  for (const MemFile& slot : folder.Files()) {
    EXPECT_EQ(slot.load_state, LoadState::kOnDisk);
    EXPECT_TRUE(slot.stream.Empty());
  }
}

TEST_F(FileFolderTest, EmptyFolderOpensAndFindsNothing) {
  FileFolder folder = FileFolder::OpenFolder(Write(Header(0)));
  EXPECT_EQ(folder.Count(), 0);
  // With no entries the data begins right after the header.
  EXPECT_EQ(folder.DataStart(), 8u);
  EXPECT_EQ(folder.IndexOfFile("Cursor.png"), -1);
  // An empty name returns -1 instead of matching anything.
  EXPECT_EQ(folder.IndexOfFile(""), -1);
}

TEST_F(FileFolderTest, LookupFoldsOnlyAsciiLetters) {
  std::string file = Header(4);
  file += DirEntry("Cursor.png", 0, 0);
  file += DirEntry("\xC4rger.xml", 0, 0);  // differs from the next only above code 127
  file += DirEntry("\xE4rger.xml", 0, 0);
  file += DirEntry("cursor.PNG", 0, 0);  // a second copy that lookups never reach
  FileFolder folder = FileFolder::OpenFolder(Write(file));
  // Lookup returns the first match in directory order, so the upper-case query still lands on
  // index 0.
  EXPECT_EQ(folder.IndexOfFile("Cursor.png"), 0);
  EXPECT_EQ(folder.IndexOfFile("CURSOR.PNG"), 0);
  // Bytes above 127 are compared exactly: 0xC4 matches only itself, while the ASCII letters after
  // it fold.
  EXPECT_EQ(folder.IndexOfFile("\xC4RGER.XML"), 1);
  EXPECT_EQ(folder.IndexOfFile("\xE4rger.xml"), 2);
  EXPECT_EQ(folder.IndexOfFile("Cursor.pn"), -1);
  // Lengths must match, so a prefix or a trailing space finds nothing.
  EXPECT_EQ(folder.IndexOfFile("Cursor.png "), -1);
  // '@' and '[' lie either side of the capitals; '`' and '{' of the small letters.
  EXPECT_EQ(folder.IndexOfFile("@ursor.png"), -1);
  // Folding applies to the last character too.
  EXPECT_EQ(folder.IndexOfFile("Cursor.pnG"), 0);
}

TEST_F(FileFolderTest, LoadFileReadsTheEntryWhereverItLies) {
  FileFolder folder = FileFolder::OpenFolder(WriteThreeEntries());
  // LoadFile folds the name like IndexOfFile and loads only that entry, so level1.xml stays on
  // disk.
  folder.LoadFile("CURSOR.png");
  EXPECT_EQ(folder.Files()[0].stream.Text(), "\x89PNG");
  EXPECT_EQ(folder.Files()[0].load_state, LoadState::kLoaded);
  EXPECT_EQ(folder.Files()[1].load_state, LoadState::kOnDisk);
  EXPECT_EQ(Bytes(folder, "level1.xml"), "<lvl/>");
  // A zero-size entry at the very end of the data loads as empty text and is then marked loaded.
  EXPECT_EQ(Bytes(folder, "empty"), "");
  EXPECT_EQ(folder.Files()[2].load_state, LoadState::kLoaded);
}

TEST_F(FileFolderTest, LoadFileOfAnUnknownNameFails) {
  FileFolder folder = FileFolder::OpenFolder(WriteThreeEntries());
  try {
    folder.LoadFile("Cursor.jpg");
    ADD_FAILURE() << "loaded a missing entry";
  } catch (const FileFolderError& error) {
    // The message is the fixed text, the archive path, then the name as it was asked for.
    EXPECT_EQ(error.what(), "Cannot load file (wrong file name): " + folder.FileName().string() +
                                ", entry Cursor.jpg");
  }
}

TEST_F(FileFolderTest, DataPastTheEndFailsAndLeavesOtherEntriesLoadable) {
  std::string file = Header(4);
  file += DirEntry("good", 0, 3);
  file += DirEntry("long", 1, 3);                   // one byte past the end
  file += DirEntry("far", 0xFFFFFFFF, 0xFFFFFFFF);  // would overflow 32-bit arithmetic
  file += DirEntry("huge", 0, 0xFFFFFFFF);          // 4 GB that the file does not hold
  file += "abc";
  FileFolder folder = FileFolder::OpenFolder(Write(file));
  // Each failure leaves its slot empty and on disk, and "good" still loads from the same folder
  // afterwards.
  for (const char* name : {"long", "far", "huge"}) {
    try {
      folder.LoadFile(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const FileFolderError& error) {
      EXPECT_EQ(error.what(), "Cannot load file (wrong file size): " + folder.FileName().string() +
                                  ", entry " + name);
    }
    const MemFile& slot = folder.Files()[folder.IndexOfFile(name)];
    EXPECT_TRUE(slot.stream.Empty()) << name;
    EXPECT_EQ(slot.load_state, LoadState::kOnDisk) << name;
  }
  EXPECT_EQ(Bytes(folder, "good"), "abc");
  // LoadAllFiles throws while entries whose data lie past the end remain.
  EXPECT_THROW(folder.LoadAllFiles(), FileFolderError);
}

TEST_F(FileFolderTest, FailedReloadKeepsWhatWasLoaded) {
  const fs::path path = WriteThreeEntries();
  FileFolder folder = FileFolder::OpenFolder(path);
  folder.LoadFile("Cursor.png");
  // Dropping the last byte cuts Cursor.png, whose data end exactly at the end of the file.
  fs::resize_file(path, fs::file_size(path) - 1);
  // A reload reads the disk again even though the entry is loaded, and its failure leaves the old
  // bytes and state in place.
  EXPECT_THROW(folder.LoadFile("Cursor.png"), FileFolderError);
  EXPECT_EQ(folder.Files()[0].stream.Text(), "\x89PNG");
  EXPECT_EQ(folder.Files()[0].load_state, LoadState::kLoaded);
}

TEST_F(FileFolderTest, AddFileCutsLongNamesAndRefusesDuplicates) {
  // A new folder starts with no entries, and its data begin right after the header.
  FileFolder folder = FileFolder::CreateEmptyFolder(dir_ / "new.zxc");
  EXPECT_EQ(folder.Count(), 0);
  EXPECT_EQ(folder.DataStart(), 8u);
  const std::string long_name = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40 characters
  // Names longer than 32 characters are cut; the kind tag comes from the argument and the size
  // from the bytes.
  folder.AddFile(long_name, 7, AsBytes("long"));
  folder.AddFile("level1.xml", 0, AsBytes("<level/>"));
  EXPECT_EQ(folder.Dir()[0].name, long_name.substr(0, 32));
  EXPECT_EQ(folder.Dir()[0].kind_tag, 7);
  EXPECT_EQ(folder.Dir()[0].size, 4u);
  // Lookup compares the full name asked for, so the 40-character name no longer matches.
  EXPECT_EQ(folder.IndexOfFile(long_name), -1);
  EXPECT_EQ(folder.IndexOfFile(long_name.substr(0, 32)), 0);

  // Duplicates are judged after cutting and case folding, so both names collide with entries
  // already present.
  const std::pair<std::string, std::string> duplicates[] = {
      {"Level1.xml", "same name in other capitals"},
      {long_name.substr(0, 32) + "other", "a long name alike in its first 32 characters"},
  };
  for (const auto& [name, why] : duplicates) {
    try {
      folder.AddFile(name, 0, AsBytes("x"));
      ADD_FAILURE() << why << " was added";
    } catch (const FileFolderError& error) {
      // The message quotes the name cut to kMaxNameLength, which for the short name is the name
      // itself.
      EXPECT_EQ(error.what(), "Cannot add file (dublicate): " + folder.FileName().string() +
                                  ", entry " + name.substr(0, kMaxNameLength))
          << why;
    }
  }
  ASSERT_EQ(folder.Count(), 2);
  // An added entry keeps its bytes in memory under its own load state.
  EXPECT_EQ(folder.Files()[1].load_state, LoadState::kAddedInMemory);
  EXPECT_EQ(folder.Files()[1].stream.Text(), "<level/>");
}

TEST_F(FileFolderTest, AFullFolderFindsEveryNameAndRefusesMore) {
  const auto name = [](size_t i) { return "Entry" + std::to_string(i) + ".xml"; };
  FileFolder folder = FileFolder::CreateEmptyFolder(dir_ / "full.zxc");
  // After the fill, each entry's index equals its position i.
  for (size_t i = 0; i < kMaxFolderEntries; ++i) folder.AddFile(name(i), 0, AsBytes("x"));
  // ENTRY7.XML is reported as a duplicate even though the folder is full, so duplicates are
  // refused before fullness.
  const std::pair<std::string, std::string> refused[] = {
      {"ENTRY7.XML", "Cannot add file (dublicate)"},
      {"Another.xml", "Cannot add file (folder full)"},
  };
  for (const auto& [refused_name, text] : refused) {
    try {
      folder.AddFile(refused_name, 0, AsBytes("y"));
      ADD_FAILURE() << refused_name << " was added";
    } catch (const FileFolderError& error) {
      EXPECT_EQ(error.what(), text + ": " + folder.FileName().string() + ", entry " + refused_name);
    }
  }
  EXPECT_EQ(folder.IndexOfFile("Another.xml"), -1) << "a refused entry can be found";
  folder.SaveFolder();

  FileFolder reopened = FileFolder::OpenFolder(dir_ / "full.zxc");
  // Both the folder in memory and the one read back must find names at the start, the middle and
  // the end of the directory.
  for (FileFolder* f : {&folder, &reopened}) {
    ASSERT_EQ(f->Count(), static_cast<int>(kMaxFolderEntries));
    for (const size_t i : {size_t{0}, size_t{7}, size_t{40000}, kMaxFolderEntries - 1}) {
      EXPECT_EQ(f->IndexOfFile(name(i)), static_cast<int>(i));
    }
    // A mixed-case query for index 65534 folds against the stored mixed-case name in both copies.
    EXPECT_EQ(f->IndexOfFile("entry65534.XML"), 65534);
  }
}

TEST_F(FileFolderTest, EntryAddedInMemoryIsNeverReadFromDisk) {
  // The new entry's offset means nothing in the file on disk: a load must not replace its only
  // copy with whatever bytes lie there.
  FileFolder folder = FileFolder::OpenFolder(WriteThreeEntries());
  folder.AddFile("added.xml", 0, AsBytes("<added/>"));
  folder.LoadFile("added.xml");
  folder.LoadAllFiles();
  EXPECT_EQ(Bytes(folder, "added.xml"), "<added/>");
  // Neither LoadFile nor LoadAllFiles changes the state of an entry added in memory.
  EXPECT_EQ(folder.Files()[3].load_state, LoadState::kAddedInMemory);
}

TEST_F(FileFolderTest, SaveWritesAContiguousFolder) {
  const fs::path path = dir_ / "new.zxc";
  FileFolder folder = FileFolder::CreateEmptyFolder(path);
  folder.AddFile("Cursor.png", 2, AsBytes("\x89PNG"));
  folder.AddFile("empty", 1, AsBytes(""));
  folder.AddFile("level1.xml", 0, AsBytes("<lvl/>"));
  folder.SaveFolder();

  std::string expected = Header(3);
  // Saved records carry zeros where the hand-built records had junk, so the expected file uses
  // zero padding.
  auto entry = [](const std::string& name, uint32_t offset, uint32_t size, uint16_t kind) {
    std::string raw(1, static_cast<char>(name.size()));
    raw += name;
    raw.resize(36, '\0');
    return raw + Le32(offset) + Le32(size) + Le16(kind) + std::string(2, '\0');
  };
  // Offsets are running sums of the sizes in directory order: 0, then 4, then 4 again after the
  // empty entry.
  expected += entry("Cursor.png", 0, 4, 2);
  expected += entry("empty", 4, 0, 1);
  expected += entry("level1.xml", 4, 6, 0);
  // The saved data are contiguous, with no gap.
  expected += "\x89PNG<lvl/>";
  EXPECT_EQ(ReadAll(path), expected);
  // After SaveFolder, the directory and data start in memory match the written file.
  EXPECT_EQ(folder.DataStart(), 8u + 3 * 48);
  EXPECT_EQ(folder.Dir()[2].offset, 4u);

  FileFolder reopened = FileFolder::OpenFolder(path);
  EXPECT_EQ(Bytes(reopened, "level1.xml"), "<lvl/>");
  EXPECT_EQ(Bytes(reopened, "cursor.png"), "\x89PNG");
}

TEST_F(FileFolderTest, SaveOverTheFileItCameFromKeepsEveryEntry) {
  const fs::path path = WriteThreeEntries();
  FileFolder folder = FileFolder::OpenFolder(path);
  folder.AddFile("added.xml", 5, AsBytes("<added/>"));
  folder.SaveFolder();
  // 8 + 192 + 18 = 218: the header, four records and the entries' bytes, with the 3-byte gap
  // dropped.
  EXPECT_EQ(fs::file_size(path), 8u + 4 * 48 + 4 + 6 + 0 + 8);

  // The folder itself now reads the rewritten file.
  EXPECT_EQ(Bytes(folder, "Cursor.png"), "\x89PNG");
  FileFolder reopened = FileFolder::OpenFolder(path);
  ASSERT_EQ(reopened.Count(), 4);
  EXPECT_EQ(Bytes(reopened, "Cursor.png"), "\x89PNG");
  EXPECT_EQ(Bytes(reopened, "level1.xml"), "<lvl/>");
  EXPECT_EQ(Bytes(reopened, "empty"), "");
  EXPECT_EQ(Bytes(reopened, "added.xml"), "<added/>");
  EXPECT_EQ(reopened.Dir()[0].kind_tag, 2);
  EXPECT_EQ(reopened.Dir()[3].kind_tag, 5);
  // Only the archive remains in the directory once the save returns.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "a temporary file was left behind";
}

// Two entries whose names fold to the same text are both kept by a save. Each is read by index,
// since IndexOfFile finds only the first.
TEST_F(FileFolderTest, SaveKeepsBothEntriesOfANameStoredTwice) {
  std::string file = Header(2);
  file += DirEntry("twin", 0, 3);
  file += DirEntry("TWIN", 3, 5);
  file += "onetwo!!";
  const fs::path path = Write(file);
  FileFolder::OpenFolder(path).SaveFolder();
  FileFolder reopened = FileFolder::OpenFolder(path);
  EXPECT_EQ(reopened.ReadFile(0).Text(), "one");
  EXPECT_EQ(reopened.ReadFile(1).Text(), "two!!");
}

TEST_F(FileFolderTest, FailedSaveLeavesTheFolderReadingTheOldFile) {
  const fs::path path = WriteThreeEntries();
  const std::string old_bytes = ReadAll(path);
  FileFolder folder = FileFolder::OpenFolder(path);
  folder.AddFile("added.xml", 0, AsBytes("<added/>"));
  folder.LoadAllFiles();
  // No folder to write the new file into: the save fails after every entry is in memory.
  const fs::path aside = dir_.string() + ".aside";
  // With the whole directory moved away, no file can be created at the archive's path.
  fs::rename(dir_, aside);
  EXPECT_ANY_THROW(folder.SaveFolder());
  // The directory is put back before the checks, so the old file can be read and TearDown can
  // remove it.
  fs::rename(aside, dir_);

  EXPECT_EQ(ReadAll(path), old_bytes);
  // DataStart keeps the old value, 152, since the added entry never reached the file.
  EXPECT_EQ(folder.DataStart(), 8u + 3 * 48);
  EXPECT_EQ(Bytes(folder, "Cursor.png"), "\x89PNG");
  EXPECT_EQ(Bytes(folder, "level1.xml"), "<lvl/>");
}

}  // namespace
}  // namespace sw::data
