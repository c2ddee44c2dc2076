// A data file of the game (parameters, piece types, a level) that cannot be used. The text
// names the file and the fault.
#pragma once

#include <stdexcept>

namespace sw::gameplay {

class GameDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sw::gameplay
