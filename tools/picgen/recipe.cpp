/*
 * Turns picture-list files into Recipe records and reads typed settings from them. ReadRecipes
 * strips comments and splits each line into output, generator and key=value words. Each accessor
 * looks the key up, returns the fallback when it is absent, and otherwise parses the whole text,
 * throwing when any part is left over or invalid. Dimension is Integer with a range check.
 */
#include "recipe.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sw::content {

namespace {

std::runtime_error Malformed(const std::string& source, const std::string& what) {
  return std::runtime_error(source + ": " + what);
}

}  // namespace

Rgba ParseColour(const std::string& text) {
  const std::runtime_error malformed("colour '" + text + "' is not #rrggbb or #rrggbbaa");
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw malformed;
  uint8_t parts[4] = {0, 0, 0, 255};
  // For 7 characters this runs for i = 0, 1, 2; for 9 it runs once more and reads alpha, which
  // otherwise stays 255.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const char* first = text.data() + 1 + i * 2;
    // Two hex digits per channel, so "#1a2b3c" gives 26, 43, 60, 255; a digit that is not hex
    // stops early and fails the end check.
    const auto [end, error] = std::from_chars(first, first + 2, parts[i], 16);
    if (error != std::errc() || end != first + 2) throw malformed;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

double Recipe::Number(const std::string& key, double fallback) const {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  double value = 0;
  const std::string& text = found->second;
  // The whole text must parse: "1.5x" or a leading space throws rather than giving 1.5.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::runtime_error(key + "='" + text + "' is not a number");
  }
  return value;
}

int Recipe::Integer(const std::string& key, int fallback) const {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  int value = 0;
  const std::string& text = found->second;
  // A value that does not fit in an int is reported as an error by from_chars and throws here too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::runtime_error(key + "='" + text + "' is not a whole number");
  }
  return value;
}

int Recipe::Dimension(const std::string& key, int fallback) const {
  // The fallback is range-checked as well, so a bad default also throws.
  const int value = Integer(key, fallback);
  if (value < 1 || value > kLargestDimension) {
    throw std::runtime_error(key + "=" + std::to_string(value) + " is not between 1 and " +
                             std::to_string(kLargestDimension));
  }
  return value;
}

std::string Recipe::Text(const std::string& key, const std::string& fallback) const {
  const auto found = values.find(key);
  return found == values.end() ? fallback : found->second;
}

Rgba Recipe::Colour(const std::string& key, Rgba fallback) const {
  const auto found = values.find(key);
  return found == values.end() ? fallback : ParseColour(found->second);
}

const std::string& Recipe::Required(const std::string& key) const {
  const auto found = values.find(key);
  // The message names the output, not the key alone, because the key is required by the recipe.
  if (found == values.end()) throw std::runtime_error(output + " needs " + key + "=");
  return found->second;
}

std::vector<Recipe> ReadRecipes(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<Recipe> recipes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A colour value keeps its #: only a # at a word's start opens a comment.
    for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
      // "top=#05081c" keeps its colour because its # follows '='; " # note" or a # in the first
      // column cuts the rest of the line.
      if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
        line.erase(hash);
        break;
      }
    }
    std::istringstream words(line);
    Recipe recipe;
    recipe.source = path.filename().string() + ":" + std::to_string(number);
    // A line left with no words is skipped, but number still counts it, so later messages keep
    // true line numbers.
    if (!(words >> recipe.output)) continue;
    if (!(words >> recipe.generator)) throw Malformed(recipe.source, "no generator named");
    for (std::string word; words >> word;) {
      const size_t equals = word.find('=');
      // "=5" is rejected for its empty key, but "key=" is accepted and stores an empty value.
      if (equals == std::string::npos || equals == 0) {
        throw Malformed(recipe.source, "'" + word + "' is not key=value");
      }
      // A repeated key keeps its last value.
      recipe.values[word.substr(0, equals)] = word.substr(equals + 1);
    }
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

}  // namespace sw::content
