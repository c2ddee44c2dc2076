// Effect files on any bytes: loading fails only with the engine's own errors, and whatever
// loads runs for a few seconds of effect time, and so does a copy of it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/random.h"
#include "engine/core/xml_error.h"
#include "engine/fx/fx_error.h"
#include "engine/fx/particle_effect.h"

namespace {

// Files asking for more particles than this at the start only load: running them would only
// measure the machine.
constexpr int64_t kMaxInitialParticles = 20000;

void Run(sw::fx::ParticleEffect& effect) {
  int64_t initial = 0;
  for (int i = 0; i < effect.SystemCount(); ++i) {
    initial += effect.System(i)->settings.init_particles;
  }
  if (initial > kMaxInitialParticles) return;
  effect.SetStartTime(1000);
  effect.Init();
  for (uint32_t t = 1000; t <= 4000 && !effect.Finished(); t += 50) {
    effect.Update(t);
    if (effect.TotalParticles() > kMaxInitialParticles) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sw::core::RandomGenerator random(1);
  sw::fx::ParticleEffect effect(random);
  try {
    effect.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    sw::fx::ParticleEffect copy(random);
    copy.Assign(&effect);
    Run(effect);
    Run(copy);
  } catch (const sw::fx::EffectError&) {
  } catch (const sw::core::XmlError&) {
  }
  return 0;
}
