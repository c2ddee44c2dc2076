/*
 * Keeps a list of screen-effect records, each owning its particle effect. Records are made in one
 * of two ways: loaded from a file through EffectSources, or cloned from a preloaded model whose
 * flight path is given a script. TickEffectsTimer advances the running records on each pass. It
 * deletes ended records that do not repeat, calling their callback after removal, and pauses
 * repeating ones until their start time plus period; a second sweep restarts them. SkipAll and
 * Clear drop every record without callbacks. The create methods return references into a vector,
 * so a later append can move the record they name.
 */
#include "gameplay/screen_effects.h"

#include <cstdio>

#include "engine/fx/piecewise_func.h"
#include "gameplay/data_error.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// Sets the start time first and then initializes; every effect that begins running goes through
// here.
void Start(fx::TKepParticleEffect& effect, int32_t at) {
  effect.SetStartTime(static_cast<uint32_t>(at));
  effect.Init();
}

}  // namespace

// Returns the first function of the morph that is a piecewise function; a morph holding no such
// function also gives nullptr.
fx::TKepPiecewiseFunc* FlightPath(const fx::TKepParticleEffect& effect) {
  const fx::TKepMorph* morph = effect.Morph("FPath");
  if (morph == nullptr) return nullptr;
  for (int i = 0; i < morph->FunctionCount(); ++i) {
    if (auto* path = dynamic_cast<fx::TKepPiecewiseFunc*>(morph->Function(i))) return path;
  }
  return nullptr;
}

// %g writes the shortest form of the time, e.g. MoveScript(0, 0, 100, 50, 1.5) gives "Set Linear;
// Set Timing 1.5; Path (0,0) (100,50); Ending Stop;".
std::string MoveScript(int32_t x0, int32_t y0, int32_t x1, int32_t y1, double seconds) {
  char timing[32];
  std::snprintf(timing, sizeof timing, "%g", seconds);
  return "Set Linear; Set Timing " + std::string(timing) + "; Path (" + std::to_string(x0) + "," +
         std::to_string(y0) + ") (" + std::to_string(x1) + "," + std::to_string(y1) +
         "); Ending Stop;";
}

// A linear scan with exact, case-sensitive comparison; with duplicate names the earliest record
// wins.
const TPartEffect* TScreenEffects::Find(std::string_view name) const {
  for (const TPartEffect& effect : effects_) {
    if (effect.Name == name) return &effect;
  }
  return nullptr;
}

TPartEffect& TScreenEffects::CreateKepEffectFromFile(EffectSources& sources,
                                                     const EffectFileOptions& options,
                                                     int32_t now) {
  // Checked before anything is built, so a missing file throws and leaves the list unchanged.
  if (!sources.HasFile(options.File)) {
    throw GameDataError("Can not find file name " + options.File + " in GameFolder");
  }
  TPartEffect record;
  record.Name = options.Name;
  record.Surface = options.Surface;
  record.IsText = options.IsText;
  record.TextColour = options.TextColour;
  record.Running = options.Running;
  record.Period = options.Period;
  record.Message = options.Message;
  record.Callback = options.Callback;
  // For text effects Surface carries the text, so no surface check is made; a missing font is only
  // reported and Font stays 0.
  if (options.IsText) {
    const std::optional<int> font = sources.FontIndex(options.FontName);
    if (font) {
      record.Font = *font;
    } else {
      sources.Report("Can not find font " + options.FontName + " in Effect " + options.Name + "!");
    }
  } else if (!options.Surface.empty() && !sources.HasSurface(options.Surface)) {
    throw GameDataError("Can not find surface " + options.Surface + " in Effect " + options.Name +
                        "!");
  }
  // Without a clip the default rectangle 0,0 to 799,599 is used.
  record.Clip = options.Clip.value_or(EffectClip{});
  record.Scrollable = options.Scrollable;
  record.X = options.X;
  record.Y = options.Y;
  record.Effect = std::make_unique<fx::TKepParticleEffect>(sources.Random());
  sources.LoadEffect(*record.Effect, options.File);
  // Only -1 means now; any other value, 0 included, is used as given.
  const int32_t start = options.StartTime == -1 ? now : options.StartTime;
  // A record that is not running gets its start time but no Init; its NextStart stays -1, so
  // TickEffectsTimer neither advances nor restarts it until someone sets Running or NextStart.
  if (record.Running) {
    Start(*record.Effect, start);
  } else {
    record.Effect->SetStartTime(static_cast<uint32_t>(start));
  }
  effects_.push_back(std::move(record));
  return effects_.back();
}

TPartEffect& TScreenEffects::CreateMoveEffect(std::string_view name,
                                              const fx::TKepParticleEffect& model, int32_t x0,
                                              int32_t y0, int32_t x1, int32_t y1,
                                              std::string_view surface, double seconds,
                                              int32_t now) {
  return CreateMoveEffect(name, model, MoveScript(x0, y0, x1, y1, seconds), surface, now);
}

TPartEffect& TScreenEffects::CreateMoveEffect(std::string_view name,
                                              const fx::TKepParticleEffect& model,
                                              std::string_view script, std::string_view surface,
                                              int32_t start) {
  TPartEffect record;
  record.Name = std::string(name);
  record.Surface = std::string(surface);
  // The model is cloned, so it stays unchanged and each flight gets its own path.
  record.Effect = fx::CloneObject(model);
  record.Script = std::string(script);
  // The script is also kept in the record; without an "FPath" morph the clone runs as the model
  // was.
  if (fx::TKepPiecewiseFunc* path = FlightPath(*record.Effect)) path->SetScript(record.Script);
  Start(*record.Effect, start);
  effects_.push_back(std::move(record));
  return effects_.back();
}

void TScreenEffects::DeleteKepScreenEffect(int index) {
  // Message and callback are moved out before the erase, so the callback runs on a list without
  // this record and may add or delete effects.
  const std::string message = std::move(effects_[index].Message);
  const EffectCallback callback = std::move(effects_[index].Callback);
  effects_.erase(effects_.begin() + index);
  if (callback) callback(message);
}

std::string TScreenEffects::SkipAll() {
  std::string message;
  for (const TPartEffect& effect : effects_) {
    // The last non-empty message wins, e.g. messages "", "A", "B" give "B".
    if (!effect.Message.empty()) message = effect.Message;
  }
  effects_.clear();
  return message;
}

void TScreenEffects::TickEffectsTimer(int32_t now) {
  // A callback may add effects, so records are reached by index only.
  for (int i = 0; i < Count();) {
    TPartEffect& record = effects_[i];
    // Records without an effect, and paused records, are left for the second sweep.
    if (record.Effect == nullptr || !record.Running) {
      ++i;
      continue;
    }
    record.Effect->Update(static_cast<uint32_t>(now));
    // EndTime of -1 or 0 never ends an effect by time, e.g. EndTime 5000 ends it at now 5001.
    const bool ended = record.Effect->Finished() || (record.EndTime >= 1 && now > record.EndTime);
    if (ended && record.Period < 1) {
      // No ++i here, because the erase moved the next record into index i.
      DeleteKepScreenEffect(i);
      continue;
    }
    if (ended) {
      record.Running = false;
      // The period counts from the effect's own start time, not from now, through AddTime, e.g. a
      // start at 1000 with period 500 gives a restart after 1500.
      record.NextStart = AddTime(static_cast<int32_t>(record.Effect->StartTime()), record.Period);
    }
    ++i;
  }
  // Runs after the update loop, so a restarted effect is first updated on the next tick.
  for (TPartEffect& record : effects_) {
    if (record.Effect == nullptr || record.Running || record.NextStart <= 0) continue;
    // The restart waits until now is strictly past NextStart; NextStart is then reset to -1 so the
    // record is paused again only after it ends.
    if (now <= record.NextStart) continue;
    record.Running = true;
    record.NextStart = -1;
    Start(*record.Effect, now);
  }
}

}  // namespace sw::gameplay
