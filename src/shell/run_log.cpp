/*
 * Writes timestamped lines into text files in one folder, the run log by default. Each write reads
 * the whole file, appends a line ending in CR LF and replaces the file atomically.
 */
#include "shell/run_log.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/safe_file.h"

namespace sw::shell {

RunLog::RunLog(std::filesystem::path folder, std::string base_name,
               const platform::TickSource& clock)
    : folder_(std::move(folder)), base_name_(std::move(base_name)), clock_(clock) {}

std::filesystem::path RunLog::RunLogPath() const {
  return folder_ / (base_name_ + ".log");
}

void RunLog::StartRun() {
  std::error_code error;
  // A missing log is no error; only a file that exists and cannot be removed throws.
  std::filesystem::remove(RunLogPath(), error);
  if (error) {
    throw std::runtime_error("Cannot delete file " + RunLogPath().string() + " (" +
                             error.message() + ")");
  }
  start_tick_ = clock_.Now();
}

std::string RunLog::FormatLine(uint32_t elapsed_ms, const std::string& text) {
  const uint32_t seconds = elapsed_ms / 1000;
  std::string line = "{";
  line += std::to_string(seconds / 60);
  line += ':';
  line += std::to_string(seconds % 60);
  line += ':';
  // No padding: 125042 ms gives "{2:5:42} text".
  line += std::to_string(elapsed_ms % 1000);
  line += "} ";
  line += text;
  return line;
}

void RunLog::Write(const std::string& text, const std::string& file_name) const {
  const std::filesystem::path path = file_name.empty() ? RunLogPath() : folder_ / file_name;
  std::string contents;
  // A file not there yet starts empty.
  if (std::ifstream file{path, std::ios::binary}) {
    std::ostringstream bytes;
    bytes << file.rdbuf();
    contents = bytes.str();
  }
  contents += FormatLine(clock_.Now() - start_tick_, text) + "\r\n";
  platform::WriteFileAtomically(path, contents);
}

}  // namespace sw::shell
