// Turning what the rules describe into running screen effects: the effects a rule asks for as
// it happens, and a level's decorative effects when the level starts. The game, its tests and
// its benchmarks all start effects here, so they run the same code.
#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/drawing/game_effect_templates.h"
#include "gameplay/drawing/screen_effects.h"
#include "gameplay/gameplay_events.h"
#include "gameplay/level.h"

namespace sw::gameplay {

// Starts the effect in `list`: in place from its file, or, with a script, as a flight from the
// preloaded effect of that file (the file itself when none is preloaded). `on_end` gets the
// effect's message when it ends. Fails with the data's or the effects engine's text.
ScreenEffect& StartGameEffect(ScreenEffects& list, const EffectStart& start, EffectSources& sources,
                              const GameEffectTemplates& templates, int32_t now,
                              EffectCallback on_end);

// Starts every decorative effect of a level at `now`, clipped to the field.
void StartLevelEffects(ScreenEffects& list, const std::vector<LevelEffect>& effects,
                       EffectSources& sources, int32_t now);

}  // namespace sw::gameplay
