// The archive is read from a file, so a fuzz input is first written to one of its own.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class FuzzInputFile {
 public:
  FuzzInputFile()
      : path_(std::filesystem::temp_directory_path() /
              ("starweave_fuzz_" + std::to_string(getpid()) + ".zxc")) {}
  ~FuzzInputFile() { std::filesystem::remove(path_); }

  const std::filesystem::path& Write(const uint8_t* data, size_t size) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path_;
  }

 private:
  std::filesystem::path path_;
};
