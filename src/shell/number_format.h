// Numbers as the game's logs write them.
#pragma once

#include <string>

namespace sw::shell {

// General format with 3 significant digits: fixed point while the value has at most three
// digits before the point (and is not tiny), otherwise scientific ("1.23E3", "5E-6").
std::string FormatGeneral3(double value);

}  // namespace sw::shell
