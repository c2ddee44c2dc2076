// Scrambling of the game's data files (player file, and parameters and levels if shipped so),
// so that they cannot be read or edited as text. One transform does both directions.
#pragma once

#include <string>
#include <string_view>

namespace sw::data {

// The key every data file is scrambled with.
inline constexpr std::string_view kDataKey = "rq8mz2k!";

// Scrambles or unscrambles `source`: applied twice with the same key it gives back the input.
// An empty key counts as "1".
std::string ScrambleStream(std::string_view source, std::string_view key = kDataKey);

// True when the bytes look like a plain text file with CR LF line ends; readers unscramble
// whatever is not.
bool IsPlainText(std::string_view bytes);

}  // namespace sw::data
