// Where effects come from and what they may name: the effect files of the file folder, the
// surface engine's pictures and the font engine's fonts. The rules read effect files through it
// (a level's effects, how long a ball waits); the running effects live with the field drawing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/fx/particle_effect.h"

namespace sw::core {
class RandomGenerator;
}

namespace sw::gameplay {

class EffectSources {
 public:
  virtual ~EffectSources() = default;
  virtual bool HasFile(std::string_view file) const = 0;
  // Fails with the effects engine's texts when the file is no effect.
  virtual void LoadEffect(fx::ParticleEffect& effect, std::string_view file) = 0;
  virtual bool HasSurface(std::string_view surface) const = 0;
  virtual std::optional<int> FontIndex(std::string_view font) const = 0;
  // A fault worth the run log that stops nothing.
  virtual void Report(std::string_view message) = 0;
  virtual core::RandomGenerator& Random() = 0;
};

// Fails with "Can not find file name FILE in GameFolder" when the sources lack the file.
void RequireEffectFile(const EffectSources& sources, std::string_view file);

}  // namespace sw::gameplay
