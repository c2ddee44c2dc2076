// Failures of the interface engine: loading a file, naming an object, setting a property. The
// texts are the ones the run log and the tools show.
#pragma once

#include <stdexcept>

namespace sw::ui {

class UiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sw::ui
