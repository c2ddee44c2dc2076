// The effects loaded once at start-up and copied whenever a piece breaks, a bonus shows or
// something flies across the screen (LoadGameEffects).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/particle_effect.h"
#include "gameplay/drawing/screen_effects.h"

namespace sw::gameplay {

class GameEffectTemplates {
 public:
  // Loads every preloaded effect file; the hover, selection and intro effects start at `now`
  // and are kept running by the drawing code. A file that fails to load is reported through
  // the sources and left out.
  void LoadGameEffects(EffectSources& sources, int32_t now);

  // The preloaded effect of that file; none when it is not one of them.
  const fx::ParticleEffect* Find(std::string_view file) const;

 private:
  std::map<std::string, std::unique_ptr<fx::ParticleEffect>, std::less<>> effects_;
};

}  // namespace sw::gameplay
