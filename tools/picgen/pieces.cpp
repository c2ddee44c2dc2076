// palette.txt lines:
//   layers NAME TEMPLATE1 TEMPLATE2 TEMPLATE3      layer templates of a piece type
//   colour POSTFIX BASE LIGHT DEEP                 one colour: the templates' own three colours
//                                                  are replaced by these
//   ghost NAME BASE LIGHT DEEP OPACITY             ghost pictures of type NAME, every layer
//                                                  combination composed, see-through in
//                                                  shimmering bands up to that opacity
// The templates are drawn in the placeholder colours below, so they can be looked at alone.
#include "pieces.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/picture_files.h"
#include "recipe.h"
#include "svg_pictures.h"

namespace sw::content {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBase = "#4a90d9";
constexpr const char* kLight = "#cfe8ff";
constexpr const char* kDeep = "#1b3f73";

struct Palette {
  std::string base, light, deep;
};

std::string Recolour(std::string svg, const Palette& palette) {
  const std::pair<const char*, const std::string*> swaps[] = {
      {kBase, &palette.base}, {kLight, &palette.light}, {kDeep, &palette.deep}};
  for (const auto& [from, to] : swaps) {
    for (size_t at = svg.find(from); at != std::string::npos;
         at = svg.find(from, at + to->size())) {
      svg.replace(at, std::string(from).size(), *to);
    }
  }
  return svg;
}

// A ghost's see-through shimmer: its opacity rises and falls in diagonal bands.
void Shimmer(RgbaImage& picture, double opacity) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const double band = 0.5 + 0.5 * std::sin((x + y) * 0.55);
      Rgba& p = picture.At(x, y);
      p.a = ClampByte(p.a * opacity * (0.45 + 0.55 * band));
    }
  }
}

void CheckColour(const std::string& text, const std::string& source) {
  try {
    ParseColour(text);
  } catch (const std::exception& error) {
    throw std::runtime_error(source + ": " + error.what());
  }
}

}  // namespace

void MakePieces(const fs::path& folder, const fs::path& out_dir) {
  const fs::path palette_file = folder / "palette.txt";
  std::ifstream in(palette_file);
  if (!in) throw std::runtime_error("cannot read " + palette_file.string());
  std::map<std::string, std::vector<std::string>> layers;  // type name -> template names
  std::vector<std::pair<std::string, Palette>> colours;
  struct Ghost {
    std::string type;
    Palette palette;
    double opacity;
  };
  std::vector<Ghost> ghosts;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string source = palette_file.filename().string() + ":" + std::to_string(number);
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    if (kind == "layers") {
      std::string name;
      words >> name;
      for (std::string t; words >> t;) layers[name].push_back(t);
      if (name.empty() || layers[name].empty())
        throw std::runtime_error(source + ": layers NAME TEMPLATES...");
    } else if (kind == "colour") {
      std::string postfix;
      Palette p;
      if (!(words >> postfix >> p.base >> p.light >> p.deep)) {
        throw std::runtime_error(source + ": colour POSTFIX BASE LIGHT DEEP");
      }
      for (const std::string* c : {&p.base, &p.light, &p.deep}) CheckColour(*c, source);
      colours.emplace_back(postfix, p);
    } else if (kind == "ghost") {
      Ghost g;
      if (!(words >> g.type >> g.palette.base >> g.palette.light >> g.palette.deep >> g.opacity)) {
        throw std::runtime_error(source + ": ghost NAME BASE LIGHT DEEP OPACITY");
      }
      ghosts.push_back(g);
    } else {
      throw std::runtime_error(source + ": unknown line '" + kind + "'");
    }
  }

  for (const auto& [type, templates] : layers) {
    for (const std::string& layer : templates) {
      const fs::path file = folder / (layer + ".svg");
      const std::string svg = ReadText(file);
      for (const auto& [postfix, palette] : colours) {
        const RgbaImage image = RenderSvgPicture(Recolour(svg, palette), file.string());
        WritePng(image, out_dir / (layer + postfix + ".png"));
      }
    }
  }

  for (const Ghost& ghost : ghosts) {
    const auto found = layers.find(ghost.type);
    if (found == layers.end()) throw std::runtime_error("ghost of unknown type " + ghost.type);
    std::vector<RgbaImage> drawn;
    for (const std::string& layer : found->second) {
      const fs::path file = folder / (layer + ".svg");
      drawn.push_back(RenderSvgPicture(Recolour(ReadText(file), ghost.palette), file.string()));
    }
    // Mask m holds layer k when bit k - 1 is set; the picture is named by the layers' digits.
    for (unsigned mask = 1; mask < (1u << drawn.size()); ++mask) {
      RgbaImage picture(drawn[0].Width(), drawn[0].Height());
      std::string digits;
      // Outer layers first, so inner ones lie on top as in the game's draw order.
      for (size_t k = drawn.size(); k-- > 0;) {
        if (mask & (1u << k)) picture.Composite(drawn[k], 0, 0);
      }
      for (size_t k = 0; k < drawn.size(); ++k) {
        if (mask & (1u << k)) digits += std::to_string(k + 1);
      }
      Shimmer(picture, ghost.opacity);
      picture.BleedColour();
      WritePng(picture, out_dir / (ghost.type + "_" + digits + "ghost.png"));
    }
  }
}

}  // namespace sw::content
