/*
 * Maps a recipe's generator name to its make function through a table built once, on the first
 * call. An unknown name throws, and MakeRecipes prefixes that message with the recipe's file, line
 * and output.
 */
#include "generators.h"

#include <stdexcept>
#include <string_view>

namespace sw::content {

Generator FindGenerator(const Recipe& recipe) {
  static const std::map<std::string_view, Generator> generators = {
      {"sky", MakeSky},
      {"glow", MakeGlow},
      {"sparkle", MakeSparkle},
      {"spark", MakeSpark},
      {"smoke", MakeSmoke},
      {"fire", MakeFire},
      {"fireball", MakeFireball},
      {"lightning", MakeLightning},
      {"crystal-strip", MakeDefenceRingStrip},
      {"belts", MakeBeltBackground},
  };
  const auto found = generators.find(recipe.generator);
  if (found == generators.end()) {
    throw std::runtime_error("no generator '" + recipe.generator + "'");
  }
  return found->second;
}

}  // namespace sw::content
