/*
 * Loads every preloaded effect file into a map keyed by file name, each with its own random
 * source; Find hands out a template or null, and the kept-running ones are already started at load
 * time.
 */
#include "gameplay/drawing/game_effect_templates.h"

#include "gameplay/effect_files.h"

namespace sw::gameplay {

void GameEffectTemplates::LoadGameEffects(EffectSources& sources, int32_t now) {
  for (const PreloadedEffect& entry : kPreloadedEffects) {
    auto effect = std::make_unique<fx::ParticleEffect>(sources.Random());
    try {
      sources.LoadEffect(*effect, entry.file);
    } catch (const std::exception& error) {
      // The game plays on without that effect.
      sources.Report(error.what());
      continue;
    }
    if (entry.kept_running) {
      // Only kept-running entries get a start time and Init here; the others stay as loaded
      // templates for copying.
      effect->SetStartTime(static_cast<uint32_t>(now));
      effect->Init();
    }
    effects_[std::string(entry.file)] = std::move(effect);
  }
}

const fx::ParticleEffect* GameEffectTemplates::Find(std::string_view file) const {
  const auto found = effects_.find(file);
  return found == effects_.end() ? nullptr : found->second.get();
}

}  // namespace sw::gameplay
