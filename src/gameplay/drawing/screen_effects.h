// The running named screen effects: a game list for rewards, combos, alerts
// and flights, and each level's own decorative list. Effects may repeat with a period, travel
// along a path script and hand a message to a callback when they are deleted. Drawing reads
// these records; it never changes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/piecewise_func.h"
#include "gameplay/effect_sources.h"

namespace sw::gameplay {

// Effects are cut to the 800 x 600 screen unless they are given a clip of their own.
inline constexpr core::Rect kScreenEffectClip{0, 0, 800, 600};

using EffectCallback = std::function<void(const std::string& message)>;

struct ScreenEffect {
  std::string name;
  std::string surface;  // picture for every particle; the text of a text effect
  int32_t x = 0;
  int32_t y = 0;
  std::string script;     // path script of an effect that travels
  int32_t end_time = -1;  // a running effect counts as ended after it; -1: never
  std::unique_ptr<fx::ParticleEffect> effect;
  core::Rect clip = kScreenEffectClip;  // drawing is cut to it
  bool is_text = false;
  int font = 0;
  bool scrollable = false;
  int32_t text_colour = -1;  // -1: the particle's own colour
  bool running = true;
  int32_t next_start = -1;  // when a paused repeating effect starts again; -1 or 0: never
  int32_t period = 0;       // below 1: deleted when it ends
  std::string message;
  EffectCallback callback;
};

// The arguments of CreateEffectFromFile.
struct EffectFileOptions {
  std::string name;
  std::string file;
  int32_t x = 0;
  int32_t y = 0;
  int32_t start_time = -1;  // -1: now
  std::string surface;      // or the text of a text effect
  bool is_text = false;
  std::string font_name;
  std::optional<core::Rect> clip;
  bool scrollable = false;
  int32_t text_colour = -1;
  bool running = true;
  int32_t period = 0;
  std::string message;
  EffectCallback callback;
};

class ScreenEffects {
 public:
  int Count() const { return static_cast<int>(effects_.size()); }
  const ScreenEffect& operator[](int index) const { return effects_[index]; }
  ScreenEffect& operator[](int index) { return effects_[index]; }
  // The first effect of that name; none when there is none.
  const ScreenEffect* Find(std::string_view name) const;

  // Appends an effect loaded from its file. Fails with "Can not find file name FILE in
  // GameFolder" when the folder lacks the file, and with "Can not find surface S in Effect N!"
  // when the picture is not loaded; a missing font is reported and font 0 used.
  ScreenEffect& CreateEffectFromFile(EffectSources& sources, const EffectFileOptions& options,
                                     int32_t now);
  // Appends a copy of a preloaded effect that travels from (x0, y0) to (x1, y1) in `seconds`
  // along a straight path given to its "FPath" morph, started now.
  ScreenEffect& CreateMoveEffect(std::string_view name, const fx::ParticleEffect& model, int32_t x0,
                                 int32_t y0, int32_t x1, int32_t y1, std::string_view surface,
                                 double seconds, int32_t now);
  // The same along any path script, started at `start`.
  ScreenEffect& CreateMoveEffect(std::string_view name, const fx::ParticleEffect& model,
                                 std::string_view script, std::string_view surface, int32_t start);

  // Frees the effect, removes the record, then hands its message to its callback.
  void DeleteScreenEffect(int index);
  // Deletes every effect without calling any callback.
  void Clear() { effects_.clear(); }
  // Skipping a transition: every effect is deleted without its callback; the message the last
  // of them carried (empty when none did) is what the screen flow goes on with.
  std::string SkipAll();

  // Advances every running effect to `now`; ended effects are deleted or, when they repeat,
  // paused until their start time plus their period has passed.
  void TickEffectsTimer(int32_t now);

 private:
  std::vector<ScreenEffect> effects_;
};

// The path of the effect's "FPath" morph, which carries the whole effect; none when the effect
// has no such morph.
fx::PiecewiseFunc* FlightPath(const fx::ParticleEffect& effect);

}  // namespace sw::gameplay
