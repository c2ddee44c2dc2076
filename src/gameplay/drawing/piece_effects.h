// The effects pieces show (insertion, completion, bonus kind, close-to-lose): the rules say which
// effect file a piece shows, with which picture and from when; drawing runs it. Pieces that
// show the same file with the same picture from the same moment, as the members of one group
// breaking together do, share one running effect.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/fx/particle_effect.h"
#include "gameplay/drawing/screen_effects.h"
#include "gameplay/piece.h"

namespace sw::gameplay {

class PieceEffects {
 public:
  explicit PieceEffects(EffectSources& sources) : sources_(sources) {}

  // The effect advanced to `now`, to be drawn; none before it starts, once it has finished,
  // and when its file cannot be loaded (reported once per file).
  const fx::ParticleEffect* Advance(const PieceEffect& shown, int32_t now);
  // Frees the effects that no piece showed since the last sweep.
  void Sweep();
  int RunningCount() const { return static_cast<int>(running_.size()); }

 private:
  struct Running {
    std::unique_ptr<fx::ParticleEffect> effect;  // none once finished
    bool shown = true;
  };

  EffectSources& sources_;
  std::map<std::string, Running> running_;
  std::set<std::string, std::less<>> failed_files_;
};

}  // namespace sw::gameplay
