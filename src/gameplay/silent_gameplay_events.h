// Gameplay events that nobody hears: for runs that only need the rules (benchmarks, fuzzing).
#pragma once

#include "gameplay/gameplay_events.h"

namespace sw::gameplay {

// Every event is a no-op, so the rules run without sound, effects, redraws, saving, statistics or
// screen changes.
class SilentGameplayEvents final : public GameplayEvents {
 public:
  void PlaySoundEvent(std::string_view) override {}
  void ScheduleSoundEvent(std::string_view, int32_t) override {}
  void AddLevelSound(std::string_view, int32_t, int32_t, int32_t) override {}
  void RemoveSoundEvents() override {}
  void StopAllSounds() override {}
  void StartGameEffect(const EffectStart&) override {}
  void ClearGameEffects() override {}
  void SetProperty(std::string_view, std::string_view, std::string_view) override {}
  void Redraw(const core::Rect&) override {}
  // Reports every file as absent, so rule code that checks for a file always takes its no-file
  // path.
  bool HasFile(std::string_view) const override { return false; }
  void SavePlayer() override {}
  void WriteLevelStatistics(const LevelStatistics&) override {}
  void WriteLastDefenceRing(int32_t, double) override {}
  void ShowLevelScreen(LevelScreen) override {}
};

}  // namespace sw::gameplay
