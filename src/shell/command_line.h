// The options of the starweave command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw::shell {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<bool> full_screen;  // --windowed / --fullscreen override the options file
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> user_dir;
  std::optional<int> max_fps;
  bool headless = false;
  std::optional<uint32_t> virtual_clock_step;
  std::optional<uint32_t> seed;
  std::optional<std::filesystem::path> input_file;
  std::optional<std::filesystem::path> trace_file;  // "-": the standard output
  std::set<uint64_t> dump_frames;
  std::optional<std::filesystem::path> dump_dir;
  std::optional<uint64_t> exit_after;
  bool profile = false;
  // A level played straight away, without the title: its number, the way of play (1
  // strategic, 2 action) and whether the bot plays it.
  std::optional<int> play_level;
  int play_mode = 2;
  bool bot = false;
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws CommandLineError naming the problem.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string CommandLineHelp();

}  // namespace sw::shell
