// Drawing particle effects onto the frame: every live particle of every system as its picture
// (or one frame of it) centred on the particle, with its opacity and colour, in the system's
// output mode, clipped, and marked in the redraw grid.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/fx/particle_effect.h"
#include "gameplay/drawing/field_canvas.h"
#include "gameplay/drawing/screen_effects.h"

namespace sw::gameplay {

struct ParticleLook {
  std::string_view surface;  // the picture of every particle; empty: each system's own
  core::Rect clip = kScreenEffectClip;
  // Above 0: every particle is pulled towards white by this much (up to 255), the look of a
  // piece under the pointer.
  int highlight = 0;
};

// DrawParticleEffect: the effect with its origin at (x, y) onto `dest`. Output modes: 0
// normal, 1 additive through "MemoryBuferAdd", 2 shader; other modes draw nothing. Returns
// the area drawn on (empty when nothing was).
core::Rect DrawParticleEffect(FieldCanvas& canvas, const fx::ParticleEffect& effect, int x, int y,
                              const ParticleLook& look,
                              std::string_view dest = media::kMemorySurface);

// DrawScreenEffects: every running effect of the list that has started by `now`; a text
// effect writes its text at each particle through the canvas's text painter.
void DrawScreenEffects(FieldCanvas& canvas, const ScreenEffects& effects, int32_t now);

// DrawScreenEffectsOnAlpha: the list's particles are merged into the alpha mask of `dest`
// (each by its picture's mask and its opacity), so that a picture is revealed where they pass.
// Returns the union of the areas touched, each cut to its effect's clip.
core::Rect DrawScreenEffectsOnAlpha(FieldCanvas& canvas, const ScreenEffects& effects, int32_t now,
                                    std::string_view dest);

}  // namespace sw::gameplay
