// A recipe line of a picture list: the picture's file name, the generator that makes it and
// its settings ("Sky1.jpg sky seed=11 top=#05081c"). Blank lines and # comments are skipped.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/rgba_image.h"

namespace sw::content {

// No picture of the game is larger; a slip in a recipe must not ask for gigabytes.
inline constexpr int kLargestDimension = 4096;

class Recipe {
 public:
  std::string output;
  std::string generator;
  std::string source;  // "file:line", for messages
  std::map<std::string, std::string> values;

  // Each throws std::runtime_error naming the key when the value is malformed; the caller
  // names the recipe.
  double Number(const std::string& key, double fallback) const;
  int Integer(const std::string& key, int fallback) const;
  // A picture's size or frame count: a whole number from 1 to kLargestDimension.
  int Dimension(const std::string& key, int fallback) const;
  std::string Text(const std::string& key, const std::string& fallback) const;
  // "#rrggbb" or "#rrggbbaa".
  Rgba Colour(const std::string& key, Rgba fallback) const;
  // A required text value.
  const std::string& Required(const std::string& key) const;
};

// Throws std::runtime_error naming the file and line of a malformed line.
std::vector<Recipe> ReadRecipes(const std::filesystem::path& path);
// Throws std::runtime_error naming the text when it is no colour.
Rgba ParseColour(const std::string& text);

}  // namespace sw::content
