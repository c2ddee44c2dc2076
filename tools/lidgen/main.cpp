// lidgen: makes the interface file from the window sources.
//   lidgen UI_FOLDER OUT_FILE    every UI_FOLDER/*.ui, in name order, to OUT_FILE
// A source line it cannot take stops it with "file:line: why" and nothing written.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interface.h"
#include "ui_reader.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> UiFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".ui") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lidgen UI_FOLDER OUT_FILE\n");
    return 2;
  }
  try {
    sw::content::UiReader reader;
    for (const fs::path& file : UiFiles(argv[1])) reader.Read(ReadText(file), file.string());
    WriteText(argv[2], sw::content::InterfaceFileText(reader.Result()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lidgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
