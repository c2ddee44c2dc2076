/*
 * Holds the open archive folder and looks files up in it by name.
 */
#include "shell/game_archive.h"

#include "shell/game_exception.h"

namespace sw::shell {

void GameArchive::Open(const std::filesystem::path& file) {
  folder_ = std::make_unique<data::FileFolder>(data::FileFolder::OpenFolder(file));
}

void GameArchive::Reopen() {
  // The name is taken first because Open replaces the folder it comes from.
  const std::filesystem::path file = folder_->FileName();
  Open(file);
}

const data::ByteBuffer& GameArchive::GetFile(const std::string& name) {
  const int index = folder_->IndexOfFile(name);
  if (index < 0) throw GameException(log_, "Can not find " + name + "in file folder");
  return folder_->ReadFile(index);
}

}  // namespace sw::shell
