// Effects as the game finds them: effect files inside the data archive.
#pragma once

#include <string_view>

#include "engine/data/file_folder.h"
#include "engine/fx/particle_effect.h"

namespace sw::fx {

// Loads the effect file `file_name` from the folder into `effect`, which takes that name
// first; a file the folder does not hold fails as an empty effect would.
void LoadEffectFromFolder(ParticleEffect& effect, data::FileFolder& folder,
                          std::string_view file_name);

}  // namespace sw::fx
