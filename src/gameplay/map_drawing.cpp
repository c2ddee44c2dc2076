/*
 * Draws the map of finished levels onto a destination surface from an "OrionMap" tree. Its
 * children, in level order, each name a picture and its x and y. Pictures are loaded into the
 * canvas's surfaces on first use. All outlines are drawn before any picture. The piece of the
 * level being reached is only loaded and handed back to the caller, not drawn.
 */
#include "gameplay/map_drawing.h"

#include <algorithm>

#include "engine/media/file_folder.h"
#include "engine/ui/xml_tag.h"
#include "gameplay/data_file_reading.h"

namespace sw::gameplay {

namespace {

constexpr uint32_t kOutlineColour = 65535;  // gold
constexpr int kOutlineOffset = 3;
// The outline stays off the screen's last column and row.
constexpr int kOutlineRight = 798;
constexpr int kOutlineBottom = 598;

// Only the name is lowered, so tail must be given in lower case.
bool EndsWith(const std::string& name, std::string_view tail) {
  if (name.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), name.rbegin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

MapPiece PieceOf(const ui::TKepXMLTag& child) {
  auto attribute = [&](std::string_view name) {
    const std::optional<std::string> value = OptionalAttribute(child, name);
    return value.value_or(std::string());
  };
  // A missing Picture gives an empty name, which Load never loads. Width and height stay 0 until
  // Load sets them.
  return {attribute("Picture"), LenientInt(attribute("x")), LenientInt(attribute("y")), 0, 0};
}

// The picture's size once it is loaded; false when the archive cannot give it.
bool Load(FieldCanvas& canvas, media::TFileFolder& folder, MapPiece& piece) {
  media::TSurfEngine& surfaces = canvas.Surfaces();
  // The picture's name is also its surface name. By suffix, png names load as PNG and all others
  // as JPG.
  if (surfaces.IndexOfSurface(piece.Picture) < 0 && !piece.Picture.empty()) {
    if (EndsWith(piece.Picture, "png")) {
      surfaces.LoadPNGFromFolder(folder, piece.Picture, piece.Picture);
    } else {
      surfaces.LoadJPGFromFolder(folder, piece.Picture, piece.Picture);
    }
  }
  const media::TSurface* surface = canvas.Picture(piece.Picture);
  if (surface == nullptr) return false;
  piece.Width = surface->width;
  piece.Height = surface->height;
  return true;
}

void DrawOutline(media::TSurfEngine& surfaces, const MapPiece& piece, std::string_view dest) {
  const int offsets[4][2] = {
      {-kOutlineOffset, 0}, {kOutlineOffset, 0}, {0, -kOutlineOffset}, {0, kOutlineOffset}};
  for (const auto& [dx, dy] : offsets) {
    const int x = piece.X + dx, y = piece.Y + dy;
    // Each copy is clipped to the screen, and the source rectangle is clipped by the same amount.
    // Example: X 0 with dx -3 gives x -3, so drawing starts at column 0 from source column 3.
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(x + piece.Width - 1, kOutlineRight);
    const int bottom = std::min(y + piece.Height - 1, kOutlineBottom);
    if (right < left || bottom < top) continue;
    surfaces.DrawWithAlphaChannel(piece.Picture, dest, left, top, 255,
                                  media::InclusiveRect{left - x, top - y, right - x, bottom - y},
                                  kOutlineColour, 1);
  }
}

}  // namespace

std::optional<MapPiece> DrawCompleteMapOn(FieldCanvas& canvas, media::TFileFolder& folder,
                                          const ui::TKepXMLTag& root, int level,
                                          std::string_view dest) {
  if (root.Name() != "OrionMap") return std::nullopt;
  const auto& children = root.Tags();
  const int count = static_cast<int>(children.size());
  std::vector<MapPiece> completed;
  // Draws pieces for the levels before level. With level 5 and 3 children, all 3 are drawn; a
  // level below 2 draws none.
  for (int i = 0; i < std::min(level - 1, count); ++i) {
    MapPiece piece = PieceOf(*children[static_cast<size_t>(i)]);
    if (Load(canvas, folder, piece)) completed.push_back(piece);
  }
  // Outlines come first, so no outline is drawn over a finished picture.
  for (const MapPiece& piece : completed) DrawOutline(canvas.Surfaces(), piece, dest);
  for (const MapPiece& piece : completed) {
    canvas.Surfaces().DrawWithAlphaChannel(piece.Picture, dest, piece.X, piece.Y, 255);
  }
  // Past the last child, or below 1, there is no level to reach.
  if (level < 1 || level > count) return std::nullopt;
  MapPiece reached = PieceOf(*children[static_cast<size_t>(level - 1)]);
  if (!Load(canvas, folder, reached)) return std::nullopt;
  return reached;
}

}  // namespace sw::gameplay
