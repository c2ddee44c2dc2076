/*
 * Draws the completed pieces of the level map onto a destination surface from the children of an
 * "OrionMap" tag, where child i belongs to level i + 1. Each piece's picture is loaded on demand
 * from the archive, as PNG or JPG by its name's ending. Every outline is drawn before any picture.
 * The piece of the level reached is loaded and returned for the caller to animate.
 */
#include "gameplay/drawing/map_drawing.h"

#include <algorithm>

#include "engine/core/xml_tag.h"
#include "engine/data/file_folder.h"
#include "gameplay/data_file_reading.h"

namespace sw::gameplay {

namespace {

constexpr uint32_t kOutlineColour = 65535;  // gold
constexpr int kOutlineOffset = 3;
// The outline stays off the screen's last column and row.
constexpr int kOutlineRight = 799;
constexpr int kOutlineBottom = 599;

// Only the name is lowered, so the tail must be given in lower case: "X.PNG" matches "png".
bool EndsWith(const std::string& name, std::string_view tail) {
  if (name.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), name.rbegin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

MapPiece PieceOf(const core::XmlTag& child) {
  auto attribute = [&](std::string_view name) {
    const std::optional<std::string> value = OptionalAttribute(child, name);
    return value.value_or(std::string());
  };
  return {attribute("Picture"), LenientInt(attribute("x")), LenientInt(attribute("y")), 0, 0};
}

// The picture's size once it is loaded; false when the archive cannot give it.
bool Load(FieldCanvas& canvas, data::FileFolder& folder, MapPiece& piece) {
  media::SurfaceEngine& surfaces = canvas.Surfaces();
  // A surface that already exists is not loaded again, and an empty name is never loaded.
  if (surfaces.IndexOfSurface(piece.picture) < 0 && !piece.picture.empty()) {
    if (EndsWith(piece.picture, "png")) {
      surfaces.LoadPNGFromFolder(folder, piece.picture, piece.picture);
    } else {
      surfaces.LoadJPGFromFolder(folder, piece.picture, piece.picture);
    }
  }
  const media::Surface* surface = canvas.Picture(piece.picture);
  if (surface == nullptr) return false;
  piece.width = surface->width;
  piece.height = surface->height;
  return true;
}

void DrawOutline(media::SurfaceEngine& surfaces, const MapPiece& piece, std::string_view dest) {
  const int offsets[4][2] = {
      {-kOutlineOffset, 0}, {kOutlineOffset, 0}, {0, -kOutlineOffset}, {0, kOutlineOffset}};
  // Each pass clips the shifted silhouette to the screen and moves the source rectangle by the
  // same amount: piece x = -2 with dx = -3 gives x = -5, left = 0 and a source left of 5.
  for (const auto& [dx, dy] : offsets) {
    const int x = piece.x + dx, y = piece.y + dy;
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(x + piece.width, kOutlineRight);
    const int bottom = std::min(y + piece.height, kOutlineBottom);
    if (right <= left || bottom <= top) continue;
    surfaces.DrawWithAlphaChannel(piece.picture, dest, left, top, 255,
                                  core::Rect{left - x, top - y, right - x, bottom - y},
                                  kOutlineColour, 1);
  }
}

}  // namespace

std::optional<MapPiece> DrawCompleteMapOn(FieldCanvas& canvas, data::FileFolder& folder,
                                          const core::XmlTag& root, int level,
                                          std::string_view dest) {
  if (root.Name() != "OrionMap") return std::nullopt;
  const auto& children = root.Tags();
  const int count = static_cast<int>(children.size());
  std::vector<MapPiece> completed;
  // With level 3 and five children, children 0 and 1 are drawn; level 1 or below draws none.
  for (int i = 0; i < std::min(level - 1, count); ++i) {
    MapPiece piece = PieceOf(*children[static_cast<size_t>(i)]);
    if (Load(canvas, folder, piece)) completed.push_back(piece);
  }
  // All outlines go down before any picture, so a neighbour's outline never covers a picture
  // already drawn.
  for (const MapPiece& piece : completed) DrawOutline(canvas.Surfaces(), piece, dest);
  for (const MapPiece& piece : completed) {
    canvas.Surfaces().DrawWithAlphaChannel(piece.picture, dest, piece.x, piece.y, 255);
  }
  // Level 3 returns child 2; a level past the last child draws every piece and returns none.
  if (level < 1 || level > count) return std::nullopt;
  MapPiece reached = PieceOf(*children[static_cast<size_t>(level - 1)]);
  if (!Load(canvas, folder, reached)) return std::nullopt;
  return reached;
}

}  // namespace sw::gameplay
