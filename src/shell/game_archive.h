// The game's data archive: the working copy of "game.zxc" that every file of the game is read
// from.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/byte_buffer.h"
#include "engine/data/file_folder.h"
#include "shell/run_log.h"

namespace sw::shell {

class GameArchive {
 public:
  explicit GameArchive(const RunLog& log) : log_(log) {}

  void Open(const std::filesystem::path& file);
  // Opens the same file again, which drops every entry read so far from memory.
  void Reopen();
  void Close() { folder_.reset(); }

  // The named file, read from disk unless it was added in memory. Raises GameException
  // "Can not find " + name + "in file folder" when it is absent.
  const data::ByteBuffer& GetFile(const std::string& name);
  data::FileFolder& Folder() { return *folder_; }
  // For the parts that must always reach the archive open now, whichever it is.
  const std::unique_ptr<data::FileFolder>& Current() const { return folder_; }

 private:
  const RunLog& log_;
  std::unique_ptr<data::FileFolder> folder_;
};

}  // namespace sw::shell
