/*
 * Turns a missing effect file into a GameDataError that names the file, before any load is tried.
 */
#include "gameplay/effect_sources.h"

#include "gameplay/data_error.h"

namespace sw::gameplay {

void RequireEffectFile(const EffectSources& sources, std::string_view file) {
  if (!sources.HasFile(file)) {
    throw GameDataError("Can not find file name " + std::string(file) + " in GameFolder");
  }
}

}  // namespace sw::gameplay
