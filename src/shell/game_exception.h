// The game's own failure: its message lands in the run log the moment it is made.
#pragma once

#include <stdexcept>
#include <string>

#include "shell/run_log.h"

namespace sw::shell {

class GameException : public std::runtime_error {
 public:
  GameException(const RunLog& log, const std::string& message);
};

}  // namespace sw::shell
