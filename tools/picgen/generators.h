// The procedural generators of the picture list, one function each, by generator name.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "common/rgba_image.h"
#include "recipe.h"

namespace sw::content {

struct GeneratorContext {
  std::filesystem::path levels_dir;       // level files, for the belt backgrounds
  std::map<std::string, RgbaImage> made;  // pictures made so far, by output name
};

using Generator = RgbaImage (*)(const Recipe& recipe, const GeneratorContext& context);

// The generator of that name; throws std::runtime_error naming the recipe when there is none.
Generator FindGenerator(const Recipe& recipe);

RgbaImage MakeSky(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeGlow(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeSparkle(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeSpark(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeSmoke(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeFire(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeFireball(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeLightning(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeDefenceRingStrip(const Recipe& recipe, const GeneratorContext& context);
RgbaImage MakeBeltBackground(const Recipe& recipe, const GeneratorContext& context);

}  // namespace sw::content
