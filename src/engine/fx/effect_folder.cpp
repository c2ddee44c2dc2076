/*
 * Names the effect, then loads it from the entry's text, or from empty text when the folder has no
 * such file.
 */
#include "engine/fx/effect_folder.h"

namespace sw::fx {

void LoadEffectFromFolder(ParticleEffect& effect, data::FileFolder& folder,
                          std::string_view file_name) {
  effect.SetName(file_name);
  const int index = folder.IndexOfFile(file_name);
  effect.LoadFromText(index < 0 ? std::string_view() : folder.ReadFile(index).Text());
}

}  // namespace sw::fx
