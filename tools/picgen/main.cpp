// picgen: makes the game's pictures from the sources in data/art.
//   picgen svg FOLDER OUT_DIR                 every FOLDER/*.svg to OUT_DIR/<name>.png
//   picgen pieces FOLDER OUT_DIR              piece layers in every colour, and ghosts
//   picgen recipes LIST LEVELS_DIR OUT_DIR    procedural pictures and level backgrounds
// A source that fails stops the build with a message naming it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "common/picture_files.h"
#include "generators.h"
#include "pieces.h"
#include "recipe.h"
#include "svg_pictures.h"

namespace {

namespace fs = std::filesystem;
using namespace sw::content;

void MakeRecipes(const fs::path& list, const fs::path& levels_dir, const fs::path& out_dir) {
  GeneratorContext context;
  context.levels_dir = levels_dir;
  for (const Recipe& recipe : ReadRecipes(list)) {
    try {
      RgbaImage image = FindGenerator(recipe)(recipe, context);
      const fs::path out = out_dir / recipe.output;
      if (out.extension() == ".jpg") {
        WriteJpeg(image, out, recipe.Integer("quality", 92));
      } else if (out.extension() == ".png") {
        WritePng(image, out);
      } else {
        throw std::runtime_error("output must end in .png or .jpg");
      }
      context.made.emplace(recipe.output, std::move(image));
    } catch (const std::exception& error) {
      throw std::runtime_error(recipe.source + " (" + recipe.output + "): " + error.what());
    }
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: picgen svg FOLDER OUT_DIR\n"
               "       picgen pieces FOLDER OUT_DIR\n"
               "       picgen recipes LIST LEVELS_DIR OUT_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "svg" && argc == 4) {
      fs::create_directories(argv[3]);
      RenderSvgFolder(argv[2], argv[3]);
    } else if (command == "pieces" && argc == 4) {
      fs::create_directories(argv[3]);
      MakePieces(argv[2], argv[3]);
    } else if (command == "recipes" && argc == 5) {
      fs::create_directories(argv[4]);
      MakeRecipes(argv[2], argv[3], argv[4]);
    } else {
      return Usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "picgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
