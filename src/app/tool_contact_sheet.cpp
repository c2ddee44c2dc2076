// starweave-tool contact-sheet: every piece of a distribution in every colour and every layer
// combination, made from the layer pictures as FishkaTypes.xml tells (each layer recoloured by
// its colour's HLS shifts, then the layers drawn in the type's order), for looking at.
// One row per type and colour: the seven combinations on the dark sky, then again on a bright
// nebula; the ghosts of the first type in the next row; below them every level's background
// at half size, two to a row.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "engine/data/file_folder.h"
#include "engine/media/hls.h"
#include "engine/media/picture.h"
#include "engine/media/png_frame_writer.h"
#include "gameplay/data_file_reading.h"
#include "gameplay/piece_types.h"
#include "platform/frame_view.h"

namespace sw::tool {

namespace {

// One byte per channel. The default is transparent black, with alpha 0.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pixels are stored row by row, width per row. At does not check bounds.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Throws if the name is not in the archive. The RGBA bytes are copied four at a time into Rgba
// pixels.
Picture Decode(data::FileFolder& folder, const std::string& name) {
  const int index = folder.IndexOfFile(name);
  if (index < 0) throw std::runtime_error(name + " is not in the archive");
  const std::span<const uint8_t> bytes = folder.ReadFile(index).Bytes();
  // Only a name ending in lower-case ".png" is decoded as PNG. Every other name, including one
  // ending in ".PNG", goes to the JPEG decoder.
  const bool png = name.size() >= 4 && name.substr(name.size() - 4) == ".png";
  const media::Picture decoded = png ? media::DecodePng(bytes) : media::DecodeJpeg(bytes);
  Picture picture{decoded.width, decoded.height, {}};
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint8_t* p = decoded.rgba.data() + i * 4;
    picture.pixels[i] = {p[0], p[1], p[2], p[3]};
  }
  return picture;
}

// Half the size, each pixel the mean of four.
Picture Halve(const Picture& source) {
  // Odd sizes round down, so the last column or row is dropped: 5 x 3 becomes 2 x 1.
  Picture half{source.width / 2, source.height / 2, {}};
  half.pixels.resize(static_cast<size_t>(half.width) * half.height);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const Rgba& p = source.At(x * 2 + dx, y * 2 + dy);
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
        }
      }
      // The mean is truncated: 255, 255, 255 and 254 sum to 1019, which gives 254.
      half.At(x, y) = {static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                       static_cast<uint8_t>(sum[2] / 4), static_cast<uint8_t>(sum[3] / 4)};
    }
  }
  return half;
}

// The background of every level from Level1.xml on, as the level file names it.
std::vector<Picture> LevelBackgrounds(data::FileFolder& folder) {
  std::vector<Picture> backgrounds;
  // Counting stops at the first missing number. If Level2.xml is missing, Level3.xml is never
  // read.
  for (int number = 1;; ++number) {
    const std::string name = "Level" + std::to_string(number) + ".xml";
    const int index = folder.IndexOfFile(name);
    if (index < 0) break;
    const auto document =
        gameplay::ParseDataFile(gameplay::PlainOrUnscrambled(folder.ReadFile(index).Text()), name);
    const core::XmlTag* root = gameplay::RootTag(*document, "ChristmasLevel");
    // A level whose root is not ChristmasLevel, or that has no BackPicture, adds no background.
    const auto back = root ? gameplay::OptionalAttribute(*root, "BackPicture") : std::nullopt;
    if (back) backgrounds.push_back(Halve(Decode(folder, *back)));
  }
  return backgrounds;
}

// Source-over of a part of `source` at (x, y).
void Composite(Picture& target, const Picture& source, int x, int y, int left, int top, int right,
               int bottom) {
  // The rectangle is clamped to the source. Pixels that would land outside the target are skipped
  // one by one.
  for (int sy = std::max(0, top); sy < std::min(source.height, bottom); ++sy) {
    for (int sx = std::max(0, left); sx < std::min(source.width, right); ++sx) {
      const int tx = x + sx, ty = y + sy;
      if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
      const Rgba& s = source.At(sx, sy);
      Rgba& d = target.At(tx, ty);
      // da is the destination's alpha reduced by what the source lets through. For example, sa 128
      // over da 255 gives da 127 and out 255, so each channel becomes (sc * 128 + dc * 127) / 255.
      const int sa = s.a, da = d.a * (255 - sa) / 255, out = sa + da;
      // When both pixels are fully transparent, the destination is left as it is and no division
      // by zero happens.
      if (out == 0) continue;
      auto mix = [&](int sc, int dc) { return static_cast<uint8_t>((sc * sa + dc * da) / out); };
      d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(out)};
    }
  }
}

// Composites the whole source picture.
void Composite(Picture& target, const Picture& source, int x, int y) {
  Composite(target, source, x, y, 0, 0, source.width, source.height);
}

// A piece of layer mask `mask`: the type's draw sequence over a transparent picture.
Picture ComposePiece(const gameplay::PieceType& type, const std::vector<Picture>& layers,
                     unsigned mask) {
  // The piece takes its size from the first layer and starts fully transparent.
  Picture piece{layers[0].width, layers[0].height, {}};
  piece.pixels.resize(static_cast<size_t>(piece.width) * piece.height);
  for (const gameplay::DrawStep& step : type.draw_sequence) {
    // Layer num is drawn only when bit num - 1 is set in the mask. For example, mask 5 (binary
    // 101) draws layers 1 and 3. Step numbers outside 1 to piece_count are skipped.
    if (step.num < 1 || step.num > type.piece_count || !(mask & (1u << (step.num - 1)))) continue;
    const Picture& layer = layers[step.num - 1];
    // A negative left means the whole layer is drawn. Otherwise only the rectangle from left, top
    // up to right, bottom is drawn, at the same place.
    if (step.left < 0) {
      Composite(piece, layer, 0, 0);
    } else {
      Composite(piece, layer, 0, 0, step.left, step.top, step.right, step.bottom);
    }
  }
  return piece;
}

// Shifts each pixel's RGB by the colour's hue, lightness and saturation, and keeps its alpha.
void Recolour(Picture& picture, const gameplay::PieceColour& colour) {
  for (Rgba& p : picture.pixels) {
    const media::Rgb shifted =
        media::ShiftHls({p.r, p.g, p.b}, colour.hue, colour.lightnes, colour.saturation);
    p = {static_cast<uint8_t>(shifted.red), static_cast<uint8_t>(shifted.green),
         static_cast<uint8_t>(shifted.blue), p.a};
  }
}

// Lists the numbers of the layers set in the mask, in order: mask 5 gives "13".
std::string LayerDigits(unsigned mask) {
  std::string digits;
  for (int layer = 1; layer <= gameplay::kMaxLayers; ++layer) {
    if (mask & (1u << (layer - 1))) digits += std::to_string(layer);
  }
  return digits;
}

// Both backgrounds are opaque. Compositing over an opaque pixel keeps its alpha at 255, so the
// sheet stays opaque.
constexpr Rgba kDarkSky{8, 11, 32, 255};
constexpr Rgba kBrightNebula{62, 42, 110, 255};

int ContactSheet(const ToolArgs& args) {
  if (args.size() != 2) throw UsageError("expected a distribution folder and an output PNG");
  data::FileFolder folder =
      data::FileFolder::OpenFolder(std::filesystem::path(args[0]) / "game.zxc");
  gameplay::PieceTypes types;
  gameplay::LoadPieceTypes(folder, types);
  if (types.empty()) throw std::runtime_error("FishkaTypes.xml holds no piece type");

  struct Row {
    std::vector<Picture> pieces;
  };
  std::vector<Row> rows;
  int cell = 0;
  for (const gameplay::PieceType& type : types) {
    // Masks 1 to masks - 1 cover every non-empty layer combination. Three layers give seven.
    const unsigned masks = 1u << type.piece_count;
    for (int colour = 0; colour < type.color_count; ++colour) {
      Row row;
      if (type.make_images) {
        std::vector<Picture> layers;
        for (int layer = 0; layer < type.piece_count; ++layer) {
          // Each layer's file name is the layer's picture name, then the colour's image postfix,
          // then ".png".
          layers.push_back(
              Decode(folder, type.pieces[layer] + type.colors[colour].image_post_fix + ".png"));
          Recolour(layers.back(), type.colors[colour]);
        }
        for (unsigned mask = 1; mask < masks; ++mask) {
          row.pieces.push_back(ComposePiece(type, layers, mask));
        }
      } else {
        // Without made images every combination has a picture of its own.
        for (unsigned mask = 1; mask < masks; ++mask) {
          // The file name is the type name, an underscore and the layer digits, for example
          // "Ring_13.png". The picture is recoloured after decoding.
          row.pieces.push_back(Decode(folder, type.name + "_" + LayerDigits(mask) + ".png"));
          Recolour(row.pieces.back(), type.colors[colour]);
        }
      }
      rows.push_back(std::move(row));
    }
  }
  Row ghosts;
  // Ghosts come only from the first type. They are not recoloured and use a "ghost.png" suffix.
  for (unsigned mask = 1; mask < (1u << types[0].piece_count); ++mask) {
    ghosts.pieces.push_back(Decode(folder, types[0].name + "_" + LayerDigits(mask) + "ghost.png"));
  }
  rows.push_back(std::move(ghosts));
  // columns is the length of the longest row. cell is the largest side of any piece, plus 8 pixels
  // of padding.
  size_t columns = 0;
  for (const Row& row : rows) {
    columns = std::max(columns, row.pieces.size());
    for (const Picture& piece : row.pieces) cell = std::max({cell, piece.width, piece.height});
  }
  cell += 8;

  // half is the width of one copy of the grid. The second copy starts at half, on the bright side.
  const int half = static_cast<int>(columns) * cell;
  const int pieces_height = static_cast<int>(rows.size()) * cell;
  const std::vector<Picture> backgrounds = LevelBackgrounds(folder);
  int tile_width = 0, tile_height = 0;
  for (const Picture& back : backgrounds) {
    tile_width = std::max(tile_width, back.width);
    tile_height = std::max(tile_height, back.height);
  }
  // Two backgrounds a row, with a margin around each.
  constexpr int kMargin = 8;
  // Rounds up: five backgrounds need three rows.
  const int tile_rows = static_cast<int>(backgrounds.size() + 1) / 2;
  // The sheet is as wide as the larger of two grids or two tiles with three margins. Its height
  // adds one margin per tile row, plus one more above them when any tile row exists. For example,
  // 7 columns of 58 pixels give half 406, so the width is at least 812.
  Picture sheet{std::max(half * 2, 2 * tile_width + 3 * kMargin),
                pieces_height + tile_rows * (tile_height + kMargin) + (tile_rows ? kMargin : 0),
                {}};
  sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      // Only the left grid gets the dark sky. The right grid and the background area get the
      // nebula.
      sheet.At(x, y) = x < half && y < pieces_height ? kDarkSky : kBrightNebula;
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].pieces.size(); ++c) {
      const Picture& piece = rows[r].pieces[c];
      // Each piece is centred in its cell.
      const int x = static_cast<int>(c) * cell + (cell - piece.width) / 2;
      const int y = static_cast<int>(r) * cell + (cell - piece.height) / 2;
      Composite(sheet, piece, x, y);
      Composite(sheet, piece, x + half, y);
    }
  }
  for (size_t i = 0; i < backgrounds.size(); ++i) {
    // Even-numbered backgrounds go in the left column and odd-numbered ones in the right.
    const int x = kMargin + static_cast<int>(i % 2) * (tile_width + kMargin);
    const int y = pieces_height + kMargin + static_cast<int>(i / 2) * (tile_height + kMargin);
    Composite(sheet, backgrounds[i], x, y);
  }

  std::vector<uint32_t> frame(static_cast<size_t>(sheet.width) * sheet.height);
  for (size_t i = 0; i < frame.size(); ++i) {
    const Rgba& p = sheet.pixels[i];
    // Alpha is dropped because the sheet is opaque. Red goes in bits 16 to 23, as the XRGB8888
    // frame below expects.
    frame[i] = (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
  }
  // Each row is sheet.width * 4 bytes, one uint32_t per pixel.
  const platform::FrameView view{reinterpret_cast<const uint8_t*>(frame.data()), sheet.width,
                                 sheet.height, sheet.width * 4, platform::PixelFormat::kXrgb8888};
  media::WriteFramePng(view, args[1]);
  return 0;
}

// Registers the command under the name contact-sheet, with usage "DIST_DIR OUT.png".
const ToolCommandRegistration contact_sheet_command({"contact-sheet", "DIST_DIR OUT.png",
                                                     ContactSheet});

}  // namespace

}  // namespace sw::tool
