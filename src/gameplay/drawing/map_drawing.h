// The level map between levels: the constellations of the levels completed so far outlined in
// gold and drawn over the map, and the one just reached, whose place the screen flow's effects
// take.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/drawing/field_canvas.h"

namespace sw::data {
class FileFolder;
}
namespace sw::core {
class XmlTag;
}

namespace sw::gameplay {

// The map piece of a level: its picture and where it lies.
struct MapPiece {
  std::string picture;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// DrawCompleteMapOn: with `root` the "OrionMap" tag of OrionMap.xml (anything else draws
// nothing) and `level` the level the player has reached, the pieces of the levels before it
// are drawn onto `dest`, each first as a gold outline (four silhouettes 3 pixels off) and then
// itself; pictures not yet loaded are loaded from the folder. Returns the piece of the level
// reached, loaded but not drawn: the screen flow starts its effects on it ("efBlinkPieceOnMap.xml"
// with its picture at its centre, and "efContour" + level + ".xml"). None when the map has no
// child for it.
std::optional<MapPiece> DrawCompleteMapOn(FieldCanvas& canvas, data::FileFolder& folder,
                                          const core::XmlTag& root, int level,
                                          std::string_view dest);

}  // namespace sw::gameplay
