/*
 * Logs each game failure's message the moment the exception is built.
 */
#include "shell/game_exception.h"

namespace sw::shell {

GameException::GameException(const RunLog& log, const std::string& message)
    : std::runtime_error(message) {
  log.Write(message);
}

}  // namespace sw::shell
