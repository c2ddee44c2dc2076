/*
 * Keeps the list of screen effect records, builds records from effect files or from clones of
 * preloaded effects, and advances them each tick. Each create call fills a ScreenEffect locally,
 * either starts its particle effect or only stamps its start time, and then appends it. The
 * returned reference points into a vector, so it stays valid only until the list next grows or
 * shrinks. TickEffectsTimer updates running records, deletes ended one-shot records through
 * DeleteScreenEffect, which fires the callback after removal, and restarts paused repeating
 * records once their next start has passed.
 */
#include "gameplay/drawing/screen_effects.h"

#include "engine/fx/piecewise_func.h"
#include "gameplay/data_error.h"
#include "gameplay/game_time.h"
#include "gameplay/move_script.h"

namespace sw::gameplay {

namespace {

// Stamps the start time before Init, so the effect counts from `at`. Restarts and both create
// paths use this, except a file effect created paused.
void Start(fx::ParticleEffect& effect, int32_t at) {
  effect.SetStartTime(static_cast<uint32_t>(at));
  effect.Init();
}

}  // namespace

// Returns the first PiecewiseFunc among the "FPath" morph's functions and skips functions of other
// kinds. The pointer leads into the effect even though it is reached through a const reference.
fx::PiecewiseFunc* FlightPath(const fx::ParticleEffect& effect) {
  const fx::Morph* morph = effect.MorphByName("FPath");
  if (morph == nullptr) return nullptr;
  for (int i = 0; i < morph->FunctionCount(); ++i) {
    if (auto* path = dynamic_cast<fx::PiecewiseFunc*>(morph->Function(i))) return path;
  }
  return nullptr;
}

// Searches in insertion order, so when names repeat the oldest record wins.
const ScreenEffect* ScreenEffects::Find(std::string_view name) const {
  for (const ScreenEffect& effect : effects_) {
    if (effect.name == name) return &effect;
  }
  return nullptr;
}

ScreenEffect& ScreenEffects::CreateEffectFromFile(EffectSources& sources,
                                                  const EffectFileOptions& options, int32_t now) {
  // Checked before anything is built, so a missing file throws with no record appended.
  RequireEffectFile(sources, options.file);
  ScreenEffect record;
  record.name = options.name;
  record.surface = options.surface;
  record.is_text = options.is_text;
  record.text_colour = options.text_colour;
  record.running = options.running;
  record.period = options.period;
  record.message = options.message;
  record.callback = options.callback;
  // A text effect gets its font looked up and no surface check. A non-text effect with an empty
  // surface name also skips the check.
  if (options.is_text) {
    const std::optional<int> font = sources.FontIndex(options.font_name);
    if (font) {
      record.font = *font;
    } else {
      sources.Report("Can not find font " + options.font_name + " in Effect " + options.name + "!");
    }
  } else if (!options.surface.empty() && !sources.HasSurface(options.surface)) {
    throw GameDataError("Can not find surface " + options.surface + " in Effect " + options.name +
                        "!");
  }
  // Without a clip of its own, the effect is cut to the 800 x 600 screen rectangle.
  record.clip = options.clip.value_or(kScreenEffectClip);
  record.scrollable = options.scrollable;
  record.x = options.x;
  record.y = options.y;
  record.effect = std::make_unique<fx::ParticleEffect>(sources.Random());
  // If loading throws, the record is still local and the list is unchanged.
  sources.LoadEffect(*record.effect, options.file);
  // Only -1 means now; any other value, even one already past, is used as given.
  const int32_t start = options.start_time == -1 ? now : options.start_time;
  // A record created paused only gets its start time. Its next_start stays -1, so the tick's
  // restart pass skips it until next_start is set to a positive time.
  if (record.running) {
    Start(*record.effect, start);
  } else {
    record.effect->SetStartTime(static_cast<uint32_t>(start));
  }
  effects_.push_back(std::move(record));
  return effects_.back();
}

ScreenEffect& ScreenEffects::CreateMoveEffect(std::string_view name,
                                              const fx::ParticleEffect& model, int32_t x0,
                                              int32_t y0, int32_t x1, int32_t y1,
                                              std::string_view surface, double seconds,
                                              int32_t now) {
  // Builds a straight-line path script from the two points and the duration, then uses the script
  // overload with `now` as the start.
  return CreateMoveEffect(name, model, MoveScript(x0, y0, x1, y1, seconds), surface, now);
}

ScreenEffect& ScreenEffects::CreateMoveEffect(std::string_view name,
                                              const fx::ParticleEffect& model,
                                              std::string_view script, std::string_view surface,
                                              int32_t start) {
  ScreenEffect record;
  record.name = std::string(name);
  record.surface = std::string(surface);
  record.effect = fx::CloneObject(model);
  record.script = std::string(script);
  // The path gets the record's own copy of the script. An effect without an FPath morph still
  // starts but is given no path.
  if (fx::PiecewiseFunc* path = FlightPath(*record.effect)) path->SetScript(record.script);
  Start(*record.effect, start);
  effects_.push_back(std::move(record));
  return effects_.back();
}

void ScreenEffects::DeleteScreenEffect(int index) {
  // Message and callback are moved out before the erase so they outlive the record. The callback
  // runs last, so it may add or delete effects.
  const std::string message = std::move(effects_[index].message);
  const EffectCallback callback = std::move(effects_[index].callback);
  effects_.erase(effects_.begin() + index);
  if (callback) callback(message);
}

// Later records override earlier ones. For messages m1, empty and m2, the result is m2.
std::string ScreenEffects::SkipAll() {
  std::string message;
  for (const ScreenEffect& effect : effects_) {
    if (!effect.message.empty()) message = effect.message;
  }
  effects_.clear();
  return message;
}

void ScreenEffects::TickEffectsTimer(int32_t now) {
  // A callback may add effects, so records are reached by index only.
  for (int i = 0; i < Count();) {
    ScreenEffect& record = effects_[i];
    // Records without an effect, and paused records, are only considered by the restart pass
    // below.
    if (record.effect == nullptr || !record.running) {
      ++i;
      continue;
    }
    record.effect->Update(static_cast<uint32_t>(now));
    // An end_time below 1 sets no time limit. With end_time 500, now 501 ends the effect even
    // while particles remain.
    const bool ended = record.effect->Finished() || (record.end_time >= 1 && now > record.end_time);
    // Deleting shifts later records down one place, so i stays put.
    if (ended && record.period < 1) {
      DeleteScreenEffect(i);
      continue;
    }
    if (ended) {
      record.running = false;
      // With start 1000 and period 300, the record may restart once now is past 1300.
      record.next_start = AddTime(static_cast<int32_t>(record.effect->StartTime()), record.period);
    }
    ++i;
  }
  // A record paused above can restart in this same tick when its effect ran longer than its
  // period.
  for (ScreenEffect& record : effects_) {
    if (record.effect == nullptr || record.running || record.next_start <= 0) continue;
    // Strictly after next_start: when now equals next_start, the restart waits for a later tick.
    if (now <= record.next_start) continue;
    record.running = true;
    record.next_start = -1;
    Start(*record.effect, now);
  }
}

}  // namespace sw::gameplay
