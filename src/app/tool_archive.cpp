// Archive and scrambling tools: list, extract and pack data folders; scramble data files and
// tell scrambled from plain ones.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "app/tool_commands.h"
#include "engine/data/file_folder.h"
#include "engine/data/scrambling.h"
#include "platform/safe_file.h"

namespace sw::tool {

namespace {

namespace fs = std::filesystem;
using data::FileFolder;

// Writes and flushes in one call. A short write or a failed flush throws system_error built from
// errno.
void WriteToStdout(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    throw std::system_error(errno, std::generic_category(), "stdout");
  }
}

// Prints one line per directory entry: name, size and kind tag, separated by tabs.
int List(const ToolArgs& args) {
  if (args.size() != 1) throw UsageError("expected one archive");
  const FileFolder folder = FileFolder::OpenFolder(args[0]);
  std::string lines;
  for (const data::DirEntry& entry : folder.Dir()) {
    lines += entry.name + '\t' + std::to_string(entry.size) + '\t' +
             std::to_string(entry.kind_tag) + '\n';
  }
  WriteToStdout(lines);
  return 0;
}

// LoadFile brings the entry in by name, and the bytes are then taken from Files() at that name's
// index. A third argument writes them to a file atomically; otherwise they go to stdout.
int Extract(const ToolArgs& args) {
  if (args.size() != 2 && args.size() != 3) throw UsageError("expected an archive and a name");
  FileFolder folder = FileFolder::OpenFolder(args[0]);
  folder.LoadFile(args[1]);
  const std::string_view bytes = folder.Files()[folder.IndexOfFile(args[1])].stream.Text();
  if (args.size() == 3) {
    platform::WriteFileAtomically(args[2], bytes);
  } else {
    WriteToStdout(bytes);
  }
  return 0;
}

int Pack(const ToolArgs& args) {
  if (args.size() != 2) throw UsageError("expected a folder and an archive");
  const fs::path archive = args[1];
  std::vector<fs::path> files;
  // directory_iterator does not descend into subfolders, and only regular files are packed.
  for (const fs::directory_entry& entry : fs::directory_iterator(args[0])) {
    // A folder packed again into itself must not swallow its previous archive.
    if (entry.is_regular_file() && !(fs::exists(archive) && fs::equivalent(entry, archive))) {
      files.push_back(entry.path());
    }
  }
  // Files are sorted by file name, so the entry order does not depend on the order the directory
  // lists them in.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  FileFolder folder = FileFolder::CreateEmptyFolder(archive);
  for (const fs::path& file : files) {
    // Each file is stored under its bare file name, without the folder path.
    folder.AddFile(file.filename().string(), 0, data::AsBytes(platform::ReadWholeFile(file)));
  }
  folder.SaveFolder();
  return 0;
}

int Scramble(const ToolArgs& args) {
  std::vector<std::string> files;
  // The key starts as data::kDataKey. "--key" may appear anywhere among the arguments, and when it
  // is given more than once the last one wins.
  std::string key(data::kDataKey);
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--key") {
      if (i + 1 == args.size()) throw UsageError("missing value for --key");
      key = args[++i];
    } else {
      files.push_back(args[i]);
    }
  }
  // Exactly two arguments that are not flags must remain: the input file and then the output file.
  if (files.size() != 2) throw UsageError("expected an input and an output file");
  platform::WriteFileAtomically(files[1],
                                data::ScrambleStream(platform::ReadWholeFile(files[0]), key));
  return 0;
}

int IsPlain(const ToolArgs& args) {
  if (args.size() != 1) throw UsageError("expected one file");
  // The verdict comes from data::IsPlainText on the file's whole contents.
  WriteToStdout(data::IsPlainText(platform::ReadWholeFile(args[0])) ? "plain\n" : "scrambled\n");
  return 0;
}

// These run during static initialisation and add each command to the tool's registry.
const ToolCommandRegistration list_command({"list", "ARCHIVE", List});
const ToolCommandRegistration extract_command({"extract", "ARCHIVE NAME [OUT]", Extract});
const ToolCommandRegistration pack_command({"pack", "DIR ARCHIVE", Pack});
const ToolCommandRegistration scramble_command({"scramble", "IN OUT [--key KEY]", Scramble});
const ToolCommandRegistration is_plain_command({"is-plain", "FILE", IsPlain});

}  // namespace

}  // namespace sw::tool
