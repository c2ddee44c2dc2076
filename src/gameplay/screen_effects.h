// The running named screen effects (TScreenEffects): a game list for rewards, combos, alerts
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

#include "engine/fx/particle_effect.h"
#include "engine/fx/piecewise_func.h"

namespace sw::ui {
class RandomGenerator;
}

namespace sw::gameplay {

// Where effects come from and what they may name: the effect files of the file folder, the
// surface engine's pictures and the font engine's fonts.
class EffectSources {
 public:
  virtual ~EffectSources() = default;
  virtual bool HasFile(std::string_view file) const = 0;
  // Fails with the effects engine's texts when the file is no effect.
  virtual void LoadEffect(fx::TKepParticleEffect& effect, std::string_view file) = 0;
  virtual bool HasSurface(std::string_view surface) const = 0;
  virtual std::optional<int> FontIndex(std::string_view font) const = 0;
  // A fault worth the run log that stops nothing.
  virtual void Report(std::string_view message) = 0;
  virtual ui::RandomGenerator& Random() = 0;
};

// Drawing is clipped to this rectangle, right and bottom included.
struct EffectClip {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 799;
  int32_t Bottom = 599;
};

using EffectCallback = std::function<void(const std::string& message)>;

struct TPartEffect {
  std::string Name;
  std::string Surface;  // picture for every particle; the text of a text effect
  int32_t X = 0;
  int32_t Y = 0;
  std::string Script;    // path script of an effect that travels
  int32_t EndTime = -1;  // a running effect counts as ended after it; -1: never
  std::unique_ptr<fx::TKepParticleEffect> Effect;
  EffectClip Clip;
  bool IsText = false;
  int Font = 0;
  bool Scrollable = false;
  int32_t TextColour = -1;  // -1: the particle's own colour
  bool Running = true;
  int32_t NextStart = -1;  // when a paused repeating effect starts again; -1 or 0: never
  int32_t Period = 0;      // below 1: deleted when it ends
  std::string Message;
  EffectCallback Callback;
};

// The arguments of CreateKepEffectFromFile.
struct EffectFileOptions {
  std::string Name;
  std::string File;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t StartTime = -1;  // -1: now
  std::string Surface;     // or the text of a text effect
  bool IsText = false;
  std::string FontName;
  std::optional<EffectClip> Clip;
  bool Scrollable = false;
  int32_t TextColour = -1;
  bool Running = true;
  int32_t Period = 0;
  std::string Message;
  EffectCallback Callback;
};

class TScreenEffects {
 public:
  int Count() const { return static_cast<int>(effects_.size()); }
  const TPartEffect& operator[](int index) const { return effects_[index]; }
  TPartEffect& operator[](int index) { return effects_[index]; }
  // The first effect of that name; none when there is none.
  const TPartEffect* Find(std::string_view name) const;

  // Appends an effect loaded from its file. Fails with "Can not find file name FILE in
  // GameFolder" when the folder lacks the file, and with "Can not find surface S in Effect N!"
  // when the picture is not loaded; a missing font is reported and font 0 used.
  TPartEffect& CreateKepEffectFromFile(EffectSources& sources, const EffectFileOptions& options,
                                       int32_t now);
  // Appends a copy of a preloaded effect that travels from (x0, y0) to (x1, y1) in `seconds`
  // along a straight path given to its "FPath" morph, started now.
  TPartEffect& CreateMoveEffect(std::string_view name, const fx::TKepParticleEffect& model,
                                int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                std::string_view surface, double seconds, int32_t now);
  // The same along any path script, started at `start`.
  TPartEffect& CreateMoveEffect(std::string_view name, const fx::TKepParticleEffect& model,
                                std::string_view script, std::string_view surface, int32_t start);

  // Frees the effect, removes the record, then hands its message to its callback.
  void DeleteKepScreenEffect(int index);
  // Deletes every effect without calling any callback.
  void Clear() { effects_.clear(); }
  // Skipping a transition: every effect is deleted without its callback; the message the last
  // of them carried (empty when none did) is what the screen flow goes on with.
  std::string SkipAll();

  // Advances every running effect to `now`; ended effects are deleted or, when they repeat,
  // paused until their start time plus their period has passed.
  void TickEffectsTimer(int32_t now);

 private:
  std::vector<TPartEffect> effects_;
};

// The path of the effect's "FPath" morph, which carries the whole effect; none when the effect
// has no such morph.
fx::TKepPiecewiseFunc* FlightPath(const fx::TKepParticleEffect& effect);

// The path script of a straight flight in `seconds`.
std::string MoveScript(int32_t x0, int32_t y0, int32_t x1, int32_t y1, double seconds);

}  // namespace sw::gameplay
