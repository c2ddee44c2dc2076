// The coloured pictures of the pieces, one surface per type, layer set and colour, made when a
// level starts from the layer pictures of FishkaTypes.xml, and the ghost pictures of the first
// type, which serve every colour.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gameplay/level.h"
#include "gameplay/piece_types.h"

namespace sw::data {
class FileFolder;
}
namespace sw::media {
class SurfaceEngine;
}  // namespace sw::media

namespace sw::gameplay {

// A picture the folder cannot give is reported and its surfaces are left out; the pieces that
// would show it draw nothing.
using PictureReport = std::function<void(const std::string& message)>;

// MakeColouredPieceSurfaces: for every type and colour the level uses, every layer set
// Name + mask + "c" + colour that is not made yet; the surfaces of the colours the level does
// not use are released. Finally "Background" is copied onto "MemorySurface".
void MakeColouredPieceSurfaces(const PieceTypes& types, const LevelRecord& level,
                               media::SurfaceEngine& surfaces, data::FileFolder& folder,
                               const PictureReport& report);

// MakeGhostPieces: Name + mask + "cG" of the first type, from Name + "_" + layer digits +
// "ghost.png".
void MakeGhostPieces(const PieceTypes& types, media::SurfaceEngine& surfaces,
                     data::FileFolder& folder, const PictureReport& report);

// The digits of the layers in `mask`, ascending: "13" for layers 1 and 3.
std::string LayerDigits(int mask);

}  // namespace sw::gameplay
