// Every failure of the effects engine is one of these, carrying the engine's fixed text.
#pragma once

#include <stdexcept>

namespace sw::fx {

class EffectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sw::fx
