// The coloured pictures of the pieces, one surface per type, layer set and colour, made when a
// level starts from the layer pictures of FishkaTypes.xml, and the ghost pictures of the first
// type, which serve every colour.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gameplay/fishka_types.h"
#include "gameplay/level.h"

namespace sw::media {
class TFileFolder;
class TSurfEngine;
}  // namespace sw::media

namespace sw::gameplay {

// A picture the folder cannot give is reported and its surfaces are left out; the pieces that
// would show it draw nothing.
using PictureReport = std::function<void(const std::string& message)>;

// MakeColorFishesSurfaces: for every type and colour the level uses, every layer set
// Name + mask + "c" + colour that is not made yet; the surfaces of the colours the level does
// not use are released. Finally "Background" is copied onto "MemorySurface".
void MakeColorFishesSurfaces(const TFishkaTypes& types, const TLevel& level,
                             media::TSurfEngine& surfaces, media::TFileFolder& folder,
                             const PictureReport& report);

// MakeGhostFishes: Name + mask + "cG" of the first type, from Name + "_" + layer digits +
// "ghost.png".
void MakeGhostFishes(const TFishkaTypes& types, media::TSurfEngine& surfaces,
                     media::TFileFolder& folder, const PictureReport& report);

// The digits of the layers in `mask`, ascending: "13" for layers 1 and 3.
std::string LayerDigits(int mask);

}  // namespace sw::gameplay
