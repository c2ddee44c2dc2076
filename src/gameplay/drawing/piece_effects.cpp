/*
 * Runs piece effects keyed by file, picture and start time, so pieces sharing all three share one
 * effect. Advance marks each entry it is asked for, and Sweep, once a frame, drops the unmarked
 * entries and clears the marks.
 */
#include "gameplay/drawing/piece_effects.h"

namespace sw::gameplay {

namespace {

std::string KeyOf(const PieceEffect& shown) {
  return shown.file + '\n' + shown.picture + '\n' + std::to_string(shown.start);
}

}  // namespace

const fx::ParticleEffect* PieceEffects::Advance(const PieceEffect& shown, int32_t now) {
  // A file that failed once is never loaded again, so its error is reported only once.
  if (failed_files_.contains(shown.file)) return nullptr;
  const std::string key = KeyOf(shown);
  auto found = running_.find(key);
  if (found == running_.end()) {
    auto effect = std::make_unique<fx::ParticleEffect>(sources_.Random());
    try {
      sources_.LoadEffect(*effect, shown.file);
    } catch (const std::exception& error) {
      failed_files_.insert(shown.file);
      sources_.Report(error.what());
      return nullptr;
    }
    effect->SetStartTime(static_cast<uint32_t>(shown.start));
    effect->Init();
    found = running_.emplace(key, Running{std::move(effect)}).first;
  }
  Running& running = found->second;
  running.shown = true;
  // A finished effect keeps its entry with no effect, so it is not loaded and replayed while
  // pieces still show it.
  if (running.effect == nullptr || now < shown.start) return nullptr;
  running.effect->Update(static_cast<uint32_t>(now));
  if (running.effect->Finished()) {
    running.effect.reset();
    return nullptr;
  }
  return running.effect.get();
}

void PieceEffects::Sweep() {
  for (auto it = running_.begin(); it != running_.end();) {
    if (!it->second.shown) {
      it = running_.erase(it);
    } else {
      it->second.shown = false;
      ++it;
    }
  }
}

}  // namespace sw::gameplay
