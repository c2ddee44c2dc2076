// Loading every entry of a 30 MB, 500-entry data folder, against `cat` of the same file: the
// fastest the file can come off the page cache, measured side by side in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using sw::data::FileFolder;

constexpr size_t kEntries = 500;
constexpr size_t kTotalBytes = 30 * 1024 * 1024;

// The folder is made once, at the first benchmark that needs it, and removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    std::string dir = (fs::temp_directory_path() / "bench_archive_XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("cannot make " + dir);
    dir_ = dir;
    path_ = dir_ / "game.zxc";

    // Entry sizes vary from a few bytes to about twice the mean, as pictures and XML files do.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 134775813u + 1u; };
    std::vector<size_t> sizes(kEntries);
    size_t sum = 0;
    for (size_t& size : sizes) sum += size = 1 + next() % 1000;
    size_t assigned = 0;
    for (size_t& size : sizes) assigned += size = size * kTotalBytes / sum;
    sizes.back() += kTotalBytes - assigned;

    FileFolder folder = FileFolder::CreateEmptyFolder(path_);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < kEntries; ++i) {
      bytes.resize(sizes[i]);
      for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(next() >> 24);
      folder.AddFile("entry" + std::to_string(i) + ".png", 2, bytes);
    }
    folder.SaveFolder();
    file_size_ = fs::file_size(path_);
  }
  ~BenchFolder() { fs::remove_all(dir_); }

  const fs::path& Path() const { return path_; }
  int64_t FileSize() const { return static_cast<int64_t>(file_size_); }

 private:
  fs::path dir_;
  fs::path path_;
  uintmax_t file_size_ = 0;
};

const BenchFolder& Folder() {
  static const BenchFolder folder;
  return folder;
}

// A folder opened afresh and every entry loaded into new memory, as at start-up.
void BM_LoadEveryEntry(benchmark::State& state) {
  const fs::path& path = Folder().Path();
  int64_t bytes = 0;
  for (auto _ : state) {
    FileFolder folder = FileFolder::OpenFolder(path);
    for (int i = 0; i < folder.Count(); ++i) {
      const sw::data::ByteBuffer& entry = folder.ReadFile(i);
      benchmark::DoNotOptimize(entry.Bytes().data());
      bytes += static_cast<int64_t>(entry.Size());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_LoadEveryEntry)->UseRealTime()->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// Readers load an entry again each time they want it; with the folder kept open, the memory of
// the previous load is recycled instead of coming fresh from the system.
void BM_ReloadEveryEntry(benchmark::State& state) {
  FileFolder folder = FileFolder::OpenFolder(Folder().Path());
  int64_t bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < folder.Count(); ++i) {
      const sw::data::ByteBuffer& entry = folder.ReadFile(i);
      benchmark::DoNotOptimize(entry.Bytes().data());
      bytes += static_cast<int64_t>(entry.Size());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReloadEveryEntry)->UseRealTime()->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

void BM_CatFolderFile(benchmark::State& state) {
  const std::string path = Folder().Path().string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(path.c_str()), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("cat failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(state.iterations() * Folder().FileSize());
}
BENCHMARK(BM_CatFolderFile)->UseRealTime()->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

}  // namespace
