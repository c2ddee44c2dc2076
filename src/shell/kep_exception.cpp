/*
 * Writes the message to the run log as the exception is built.
 */
#include "shell/kep_exception.h"

namespace sw::shell {

KepException::KepException(const RunLog& log, const std::string& message)
    : std::runtime_error(message) {
  log.Write(message);
}

}  // namespace sw::shell
