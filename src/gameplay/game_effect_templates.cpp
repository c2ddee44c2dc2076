/*
 * Builds one particle effect for each file in a fixed table and keeps them by file name for later
 * lookup. LoadGameEffects loads every file through EffectSources and starts the looping ones at
 * the given clock. Find then hands out a read-only view of what was stored, or null for an unknown
 * name.
 */
#include "gameplay/game_effect_templates.h"

#include <array>

namespace sw::gameplay {

namespace {

struct TemplateFile {
  std::string_view file;
  bool kept_running;
};

constexpr std::array<TemplateFile, 19> kTemplateFiles = {{
    {"efBreakFishka.xml", false},
    {"efBonusBomb.xml", false},
    {"efBonusColorBomb.xml", false},
    {"efMove.xml", false},
    {"efBonusColorShot.xml", false},
    {"efMoveJumpBall.xml", false},
    {"efMouseOver_1.xml", true},
    {"efMouseOver_2.xml", true},
    {"efMouseOver_3.xml", true},
    {"efBombMove.xml", false},
    {"efFireBallMove.xml", false},
    {"efAlphaNul.xml", false},
    {"efSparkle.xml", false},
    {"efIntro0.xml", true},
    {"efSelect1.xml", true},
    {"efSelect2.xml", true},
    {"efSelect3.xml", true},
    {"efGroupSelect.xml", false},
    {"efDragonSleepOnTitle.xml", false},
}};

}  // namespace

void GameEffectTemplates::LoadGameEffects(EffectSources& sources, int32_t now) {
  for (const TemplateFile& entry : kTemplateFiles) {
    auto effect = std::make_unique<fx::TKepParticleEffect>(sources.Random());
    sources.LoadEffect(*effect, entry.file);
    // Looping entries get their start time and Init here, so they are already running when first
    // shown; the others stay as unstarted templates.
    if (entry.kept_running) {
      effect->SetStartTime(static_cast<uint32_t>(now));
      effect->Init();
    }
    // A second call replaces the earlier effect under the same key rather than adding another.
    effects_[std::string(entry.file)] = std::move(effect);
  }
}

const fx::TKepParticleEffect* GameEffectTemplates::Find(std::string_view file) const {
  const auto found = effects_.find(file);
  return found == effects_.end() ? nullptr : found->second.get();
}

}  // namespace sw::gameplay
