// Effects as the game finds them: effect files inside the data archive.
#pragma once

#include <string_view>

#include "engine/fx/particle_effect.h"
#include "engine/media/file_folder.h"

namespace sw::fx {

// Loads the effect file `file_name` from the folder into `effect`, which takes that name
// first; a file the folder does not hold fails as an empty effect would.
void LoadEffectFromFolder(TKepParticleEffect& effect, media::TFileFolder& folder,
                          std::string_view file_name);

}  // namespace sw::fx
