// fontgen: the game's bitmap fonts, rendered from free fonts through FreeType.
//   fontgen CONFIG OUT_DIR
// Each config line: NAME TTF PIXELS RANGES [fallback=TTF], RANGES being hex code points and
// ranges ("0020-007E,0400-045F,20AC"). Writes OUT_DIR/NAME.xml and OUT_DIR/NAME.png: white
// glyphs with their coverage in alpha, one common height and baseline, record 0 a box that
// stands for every character the font lacks.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/picture_files.h"

namespace {

namespace fs = std::filesystem;
using sw::content::RgbaImage;

// One config line; source is "config-file:line" and prefixes every error about this font.
struct FontRecipe {
  std::string name;
  std::string file;
  std::string fallback;
  int pixels = 0;
  std::vector<uint32_t> codes;
  std::string source;
};

// left and top are FreeType's bitmap offsets from the pen and baseline; advance is in whole
// pixels.
struct Glyph {
  uint32_t code = 0;
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> coverage;  // width x rows
  int x = 0, y = 0;               // place in the atlas
};

// Splits on commas; each item is a hex code or first-last. std::stoul raises invalid_argument or
// out_of_range, both logic_error, and these are rethrown naming the line. "0041-0043,0042" gives
// 41, 42 and 43.
std::vector<uint32_t> ParseRanges(const std::string& text, const std::string& source) {
  std::vector<uint32_t> codes;
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) {
    const size_t dash = item.find('-');
    try {
      const uint32_t first = std::stoul(item.substr(0, dash), nullptr, 16);
      const uint32_t last =
          dash == std::string::npos ? first : std::stoul(item.substr(dash + 1), nullptr, 16);
      // Thrown as a logic_error so that the catch below reports a reversed range or one above FFFF
      // like any other bad item.
      if (last < first || last > 0xFFFF) throw std::out_of_range(item);
      for (uint32_t c = first; c <= last; ++c) codes.push_back(c);
    } catch (const std::logic_error&) {
      throw std::runtime_error(source + ": '" + item + "' is not a hex code or range below FFFF");
    }
  }
  std::sort(codes.begin(), codes.end());
  // Sorted and deduplicated so that each code gets at most one record, in code order.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

std::vector<FontRecipe> ReadConfig(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<FontRecipe> recipes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    FontRecipe recipe;
    recipe.source = path.filename().string() + ":" + std::to_string(number);
    std::string ranges;
    // Blank lines and lines whose first word starts with '#' are skipped, but line numbers keep
    // counting.
    if (!(words >> recipe.name) || recipe.name[0] == '#') continue;
    // A missing field, or a size outside 4..200 pixels, stops the whole run.
    if (!(words >> recipe.file >> recipe.pixels >> ranges) || recipe.pixels < 4 || recipe.pixels > 200) {
      throw std::runtime_error(recipe.source + ": NAME TTF PIXELS RANGES [fallback=TTF]");
    }
    recipe.codes = ParseRanges(ranges, recipe.source);
    for (std::string extra; words >> extra;) {
      if (extra.rfind("fallback=", 0) != 0)
        throw std::runtime_error(recipe.source + ": unknown '" + extra + "'");
      // 9 is the length of "fallback="; a later fallback= replaces an earlier one.
      recipe.fallback = extra.substr(9);
    }
    recipes.push_back(recipe);
  }
  return recipes;
}

// Owns the FreeType library for the whole run; each Face is made from it and must be gone before
// it is.
struct Library {
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle)) throw std::runtime_error("FreeType does not start");
  }
  ~Library() { FT_Done_FreeType(handle); }
};

struct Face {
  FT_Face handle = nullptr;
  // When the size cannot be set the constructor throws, so the destructor will not run and the
  // face is freed here first.
  Face(FT_Library library, const std::string& file, int pixels) {
    if (FT_New_Face(library, file.c_str(), 0, &handle))
      throw std::runtime_error("cannot open font " + file);
    if (FT_Set_Pixel_Sizes(handle, 0, static_cast<FT_UInt>(pixels))) {
      FT_Done_Face(handle);
      throw std::runtime_error("font " + file + " has no size " + std::to_string(pixels));
    }
  }
  ~Face() { FT_Done_Face(handle); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
};

bool RenderGlyph(FT_Face face, uint32_t code, Glyph& glyph) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  // Index 0 means the face has no glyph for this code; returning false lets MakeFont try the
  // fallback face.
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Bitmaps that are not 8-bit grey are refused unless they are empty, as for a space.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return false;
  glyph.code = code;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  // The advance is 26.6 fixed point; adding 32 rounds to the nearest pixel, so 600 becomes 632 >>
  // 6 = 9.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
  for (int y = 0; y < glyph.rows; ++y) {
    // The pitch can be larger than the width, so rows are copied one at a time.
    std::copy_n(bitmap.buffer + y * bitmap.pitch, glyph.width,
                glyph.coverage.begin() + y * glyph.width);
  }
  return true;
}

// Record 0: an outlined box the height of a capital, for characters the font lacks.
Glyph MissingBox(int pixels) {
  Glyph box;
  // At 20 pixels the box is 9 wide and 14 high, and top equal to rows makes it stand on the
  // baseline.
  box.width = std::max(4, pixels * 45 / 100);
  box.rows = std::max(6, pixels * 70 / 100);
  box.top = box.rows;
  box.left = 1;
  box.advance = box.width + 2;
  box.coverage.assign(static_cast<size_t>(box.width) * box.rows, 0);
  for (int y = 0; y < box.rows; ++y) {
    for (int x = 0; x < box.width; ++x) {
      if (x == 0 || y == 0 || x == box.width - 1 || y == box.rows - 1)
        box.coverage[y * box.width + x] = 255;
    }
  }
  return box;
}

void MakeFont(FT_Library library, const FontRecipe& recipe, const fs::path& out_dir) {
  Face face(library, recipe.file, recipe.pixels);
  std::unique_ptr<Face> fallback;
  if (!recipe.fallback.empty())
    fallback = std::make_unique<Face>(library, recipe.fallback, recipe.pixels);

  // The box goes first so that it becomes record 0.
  std::vector<Glyph> glyphs{MissingBox(recipe.pixels)};
  for (uint32_t code : recipe.codes) {
    Glyph glyph;
    // The fallback face is tried only when the main face cannot give the glyph.
    if (RenderGlyph(face.handle, code, glyph) ||
        (fallback && RenderGlyph(fallback->handle, code, glyph))) {
      glyphs.push_back(std::move(glyph));
    } else {
      // A missing character only warns; the font is still written without it.
      std::fprintf(stderr, "fontgen: %s lacks U+%04X\n", recipe.name.c_str(), code);
    }
  }

  // One height for every glyph, with a common baseline, tall enough that nothing is cut.
  int above = 0, below = 0;
  for (const Glyph& g : glyphs) {
    above = std::max(above, g.top);
    // above is the tallest part over the baseline and below the deepest part under it; their sum
    // is the cell height every glyph shares.
    below = std::max(below, g.rows - g.top);
  }
  const int height = above + below;

  // Rows of cells in an atlas a power of two wide and high, one blank pixel between cells.
  const int atlas_width = recipe.pixels > 20 ? 1024 : 512;
  int x = 1, y = 1;
  for (Glyph& g : glyphs) {
    // Glyphs with no width, such as a space, take no cell and keep x and y at 0; their metrics are
    // still written.
    if (g.width == 0) continue;
    // When the glyph plus its one-pixel gap would pass the right edge, a new row of cells starts.
    if (x + g.width + 1 > atlas_width) {
      x = 1;
      y += height + 1;
    }
    g.x = x;
    g.y = y;
    x += g.width + 1;
  }
  int atlas_height = 1;
  while (atlas_height < y + height + 1) atlas_height *= 2;

  RgbaImage atlas(atlas_width, atlas_height);
  for (int py = 0; py < atlas_height; ++py) {
    // Every pixel is white, so glyphs live only in alpha and filtering near them never pulls in a
    // dark colour.
    for (int px = 0; px < atlas_width; ++px) atlas.At(px, py) = {255, 255, 255, 0};
  }
  std::string metrics;
  for (const Glyph& g : glyphs) {
    for (int gy = 0; gy < g.rows; ++gy) {
      for (int gx = 0; gx < g.width; ++gx) {
        // Each glyph is shifted down by above - top, so every glyph's baseline falls on row g.y +
        // above of its cell.
        atlas.At(g.x + gx, g.y + above - g.top + gy).a = g.coverage[gy * g.width + gx];
      }
    }
    if (!metrics.empty()) metrics += ',';
    // after is the gap from the bitmap's right edge to the next pen position; each record is
    // code:x:y:left:width:after, records joined by commas.
    const int after = g.advance - g.left - g.width;
    metrics += std::to_string(g.code) + ':' + std::to_string(g.x) + ':' + std::to_string(g.y) +
               ':' + std::to_string(g.left) + ':' + std::to_string(g.width) + ':' +
               std::to_string(after);
  }
  sw::content::WritePng(atlas, out_dir / (recipe.name + ".png"));

  // Binary mode keeps the \r\n line ends exactly as written.
  std::ofstream xml(out_dir / (recipe.name + ".xml"), std::ios::binary | std::ios::trunc);
  xml << "<Font>\r\n <Name>" << recipe.name << "</Name>\r\n <Height>" << height
      << "</Height>\r\n <Picture>" << recipe.name << ".png</Picture>\r\n <Metrics>" << metrics
      << "</Metrics>\r\n</Font>\r\n";
  // The stream is checked only after the writes, so any failed write shows here.
  if (!xml) throw std::runtime_error("cannot write " + (out_dir / (recipe.name + ".xml")).string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen CONFIG OUT_DIR\n");
    return 2;
  }
  try {
    // The output folder is created before any font is rendered.
    fs::create_directories(argv[2]);
    Library library;
    for (const FontRecipe& recipe : ReadConfig(argv[1])) {
      try {
        MakeFont(library.handle, recipe, argv[2]);
      } catch (const std::exception& error) {
        // Adds the config line and font name; the first font that fails stops the run, and fonts
        // written before it stay.
        throw std::runtime_error(recipe.source + " (" + recipe.name + "): " + error.what());
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fontgen: %s\n", error.what());
    // Errors return 1 and a wrong argument count returns 2.
    return 1;
  }
  return 0;
}
