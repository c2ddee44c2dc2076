/*
 * Turns effect requests into entries of a screen-effect list. A request without a script is
 * created in place from its file. A request with a script becomes a moving effect built from a
 * preloaded template; when no template exists, the file is loaded into a fresh effect seeded from
 * the sources' random generator. StartLevelEffects creates each decorative effect of a level from
 * its file, with its period, visibility and scrolling, clipped to the field.
 */
#include "gameplay/drawing/effect_starts.h"

#include <memory>

namespace sw::gameplay {

namespace {

// Level effects stay inside the field, clear of the finish bar and the frame.
constexpr core::Rect kLevelEffectClip{5, 30, 795, 596};

}  // namespace

ScreenEffect& StartGameEffect(ScreenEffects& list, const EffectStart& start, EffectSources& sources,
                              const GameEffectTemplates& templates, int32_t now,
                              EffectCallback on_end) {
  if (start.script.empty()) {
    EffectFileOptions options;
    options.name = start.name;
    options.file = start.file;
    options.x = start.x;
    options.y = start.y;
    options.start_time = start.start;
    options.message = start.message;
    options.callback = std::move(on_end);
    return list.CreateEffectFromFile(sources, options, now);
  }
  const fx::ParticleEffect* model = templates.Find(start.file);
  // Holds a freshly loaded effect only when no template exists; when one does, it stays empty.
  std::unique_ptr<fx::ParticleEffect> loaded;
  if (model == nullptr) {
    loaded = std::make_unique<fx::ParticleEffect>(sources.Random());
    sources.LoadEffect(*loaded, start.file);
    model = loaded.get();
  }
  // With a script, the message and callback are set on the record after it is created.
  ScreenEffect& record = list.CreateMoveEffect(start.name, *model, start.script, "", start.start);
  record.message = start.message;
  record.callback = std::move(on_end);
  return record;
}

void StartLevelEffects(ScreenEffects& list, const std::vector<LevelEffect>& effects,
                       EffectSources& sources, int32_t now) {
  for (const LevelEffect& effect : effects) {
    EffectFileOptions options;
    options.name = effect.name;
    options.file = effect.file;
    options.x = effect.x;
    options.y = effect.y;
    options.period = effect.period;
    // An effect that is not visible is created but does not run, so it is not drawn.
    options.running = effect.visible;
    options.scrollable = effect.scrollable;
    options.clip = kLevelEffectClip;
    list.CreateEffectFromFile(sources, options, now);
  }
}

}  // namespace sw::gameplay
