/*
 * Makes the piece surfaces a level needs, named type name + layer mask + "c" + colour number. Each
 * picture is read as PNG from the archive and tinted by the colour's hue, lightness and saturation
 * shift. A type has either one file per layer set, or one file per layer from which every layer
 * set is composited in the type's draw order. Colours the level does not use have their surfaces
 * deleted, and surfaces already present are not made again.
 */
#include "gameplay/drawing/piece_surfaces.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/data/file_folder.h"
#include "engine/media/hls.h"
#include "engine/media/picture.h"
#include "engine/media/surf_engine.h"

namespace sw::gameplay {

namespace {

std::optional<media::Picture> ReadPicture(data::FileFolder& folder, const std::string& file,
                                          const PictureReport& report) {
  // A missing or undecodable file is reported and gives no picture, so callers skip that surface.
  const int index = folder.IndexOfFile(file);
  if (index < 0) {
    report("Can not find piece picture " + file);
    return std::nullopt;
  }
  try {
    return media::DecodePng(folder.ReadFile(index).Bytes());
  } catch (const std::exception& error) {
    report("Can not read piece picture " + file + ": " + error.what());
    return std::nullopt;
  }
}

void Recolour(media::Picture& picture, const PieceColour& colour) {
  // All three shifts at zero leave the pixels as read; alpha is never changed.
  if (colour.hue == 0 && colour.saturation == 0 && colour.lightnes == 0) return;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    uint8_t* pixel = &picture.rgba[i];
    const media::Rgb shifted = media::ShiftHls({pixel[0], pixel[1], pixel[2]}, colour.hue,
                                               colour.lightnes, colour.saturation);
    pixel[0] = static_cast<uint8_t>(shifted.red);
    pixel[1] = static_cast<uint8_t>(shifted.green);
    pixel[2] = static_cast<uint8_t>(shifted.blue);
  }
}

// Lays `layer` over `piece` with its top-left source corner at (0, 0); colours and coverage
// combine as one layer of light over another, so the edges stay clean.
void LayOver(media::Picture& piece, const media::Picture& layer, const DrawStep& step) {
  // A negative step.left means the whole layer; otherwise the step's rectangle, inclusive at both
  // ends, is cut out. Either way it lands at the piece's top-left corner and is cut off at the
  // piece's size.
  int left = 0, top = 0, right = layer.width - 1, bottom = layer.height - 1;
  if (step.left >= 0) {
    left = std::max(0, step.left);
    top = std::max(0, step.top);
    right = std::min(right, step.right);
    bottom = std::min(bottom, step.bottom);
  }
  for (int sy = top; sy <= bottom && sy - top < piece.height; ++sy) {
    for (int sx = left; sx <= right && sx - left < piece.width; ++sx) {
      const uint8_t* s = layer.Pixel(sx, sy);
      uint8_t* d = &piece.rgba[(static_cast<size_t>(sy - top) * piece.width + (sx - left)) * 4];
      const int sa = s[3];
      if (sa == 0) continue;
      // Source-over blending: with sa = 128 over an opaque pixel, da = 255 × 127 / 255 = 127 and
      // out = 255, so each colour becomes (s × 128 + d × 127) / 255. out is never zero here, since
      // sa is at least 1.
      const int da = d[3] * (255 - sa) / 255;
      const int out = sa + da;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da) / out);
      d[3] = static_cast<uint8_t>(out);
    }
  }
}

std::string SurfaceName(const PieceType& type, int mask, int colour) {
  return type.name + std::to_string(mask) + "c" + std::to_string(colour);
}

// level_pieces count colours from 0, while surface names count them from 1.
bool LevelUses(const LevelRecord& level, int type, int colour_index) {
  return std::any_of(
      level.level_pieces.begin(), level.level_pieces.end(),
      [&](const LevelPiece& f) { return f.type == type && f.colour == colour_index; });
}

bool AllMade(const PieceType& type, int colour, const media::SurfaceEngine& surfaces) {
  // A single missing layer set means the colour is made again; the makers skip the surfaces that
  // already exist.
  for (int mask = 1; mask <= FullLayers(type.piece_count); ++mask) {
    if (surfaces.IndexOfSurface(SurfaceName(type, mask, colour)) < 0) return false;
  }
  return true;
}

void MakeFromLayerSets(const PieceType& type, int colour, media::SurfaceEngine& surfaces,
                       data::FileFolder& folder, const PictureReport& report) {
  for (int mask = 1; mask <= FullLayers(type.piece_count); ++mask) {
    const std::string name = SurfaceName(type, mask, colour);
    if (surfaces.IndexOfSurface(name) >= 0) continue;
    // One file per layer set, named by its layer digits and tinted with the colour's shift;
    // type.colors is indexed from 0.
    const std::string file = type.name + "_" + LayerDigits(mask) + ".png";
    std::optional<media::Picture> picture = ReadPicture(folder, file, report);
    if (!picture) continue;
    Recolour(*picture, type.colors[static_cast<size_t>(colour - 1)]);
    surfaces.AddPicture(name, file, *picture, true);
  }
}

void MakeFromLayers(const PieceType& type, int colour, media::SurfaceEngine& surfaces,
                    data::FileFolder& folder, const PictureReport& report) {
  const PieceColour& paint = type.colors[static_cast<size_t>(colour - 1)];
  std::array<std::optional<media::Picture>, kMaxLayers> layers;
  int width = 0, height = 0;
  // Each layer's file is its piece name plus the colour's image_post_fix; the tinted layer itself
  // becomes the single-layer surface.
  for (int k = 1; k <= type.piece_count; ++k) {
    const std::string file =
        type.pieces[static_cast<size_t>(k - 1)] + paint.image_post_fix + ".png";
    auto& layer = layers[static_cast<size_t>(k - 1)];
    layer = ReadPicture(folder, file, report);
    if (!layer) continue;
    Recolour(*layer, paint);
    // The composite size comes from the last layer that loaded; if none loaded, nothing is made.
    width = layer->width;
    height = layer->height;
    const std::string name = SurfaceName(type, LayerBit(k), colour);
    if (surfaces.IndexOfSurface(name) < 0) surfaces.AddPicture(name, file, *layer, true);
  }
  if (width == 0) return;
  for (int mask = 1; mask <= FullLayers(type.piece_count); ++mask) {
    const std::string name = SurfaceName(type, mask, colour);
    if (surfaces.IndexOfSurface(name) >= 0) continue;
    media::Picture piece;
    piece.width = width;
    piece.height = height;
    piece.has_alpha = true;
    piece.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // Layers are laid down in draw_sequence order, skipping steps whose layer is outside the type
    // or not in the mask; a layer that did not load adds nothing.
    for (const DrawStep& step : type.draw_sequence) {
      if (step.num < 1 || step.num > type.piece_count || (mask & LayerBit(step.num)) == 0) continue;
      const auto& layer = layers[static_cast<size_t>(step.num - 1)];
      if (layer) LayOver(piece, *layer, step);
    }
    // Made from several files, so there is no one file to load it again from.
    surfaces.AddPicture(name, "", piece, true);
  }
}

}  // namespace

std::string LayerDigits(int mask) {
  std::string digits;
  // Walks layers 1 to kMaxLayers in order, so the digits come out ascending whatever the mask.
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    if ((mask & LayerBit(layer)) != 0) digits += static_cast<char>('0' + layer);
  }
  return digits;
}

void MakeColouredPieceSurfaces(const PieceTypes& types, const LevelRecord& level,
                               media::SurfaceEngine& surfaces, data::FileFolder& folder,
                               const PictureReport& report) {
  for (int t = 0; t < static_cast<int>(types.size()); ++t) {
    const PieceType& type = types[static_cast<size_t>(t)];
    for (int colour = 1; colour <= type.color_count; ++colour) {
      // An unused colour's surfaces are deleted for every mask, so a later level that uses it
      // makes them anew.
      if (!LevelUses(level, t, colour - 1)) {
        for (int mask = 1; mask <= FullLayers(type.piece_count); ++mask) {
          surfaces.DeleteSurface(SurfaceName(type, mask, colour));
        }
        continue;
      }
      if (AllMade(type, colour, surfaces)) continue;
      if (type.make_images) {
        MakeFromLayers(type, colour, surfaces, folder, report);
      } else {
        MakeFromLayerSets(type, colour, surfaces, folder, report);
      }
    }
  }
  surfaces.DrawSurface(media::kBackground, media::kMemorySurface, std::nullopt, 0, 0);
}

void MakeGhostPieces(const PieceTypes& types, media::SurfaceEngine& surfaces,
                     data::FileFolder& folder, const PictureReport& report) {
  if (types.empty()) return;
  const PieceType& type = types.front();
  for (int mask = 1; mask <= FullLayers(type.piece_count); ++mask) {
    // Ghosts are named with "cG" in place of a colour number and are not tinted; only the first
    // type's pictures are read.
    const std::string name = type.name + std::to_string(mask) + "cG";
    if (surfaces.IndexOfSurface(name) >= 0) continue;
    const std::string file = type.name + "_" + LayerDigits(mask) + "ghost.png";
    const std::optional<media::Picture> picture = ReadPicture(folder, file, report);
    if (picture) surfaces.AddPicture(name, file, *picture, true);
  }
}

}  // namespace sw::gameplay
