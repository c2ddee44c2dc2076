// The run log and the other text logs of the game, written one line at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/tick_source.h"

namespace sw::shell {

class RunLog {
 public:
  RunLog(std::filesystem::path folder, std::string base_name, const platform::TickSource& clock);

  // Deletes the previous run's log and starts the time base of the log lines.
  void StartRun();

  // Appends one line to the file (relative to the log folder); an empty name is the run log.
  // The whole file is rewritten each time, so it stays readable up to its last line.
  void Write(const std::string& text, const std::string& file_name = "") const;

  std::filesystem::path RunLogPath() const;
  const std::filesystem::path& Folder() const { return folder_; }
  uint32_t StartTick() const { return start_tick_; }

  // "{minutes:seconds:milliseconds} text", the time counted from the start of the run.
  static std::string FormatLine(uint32_t elapsed_ms, const std::string& text);

 private:
  std::filesystem::path folder_;
  std::string base_name_;
  const platform::TickSource& clock_;
  uint32_t start_tick_ = 0;
};

}  // namespace sw::shell
