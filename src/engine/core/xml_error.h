// Failures of the XML reader. Syntax faults are caught by the reader itself; only the refusals
// of an oversized or too deeply nested document reach the caller.
#pragma once

#include <stdexcept>

namespace sw::core {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sw::core
