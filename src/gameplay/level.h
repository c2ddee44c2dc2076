// The running level (TLevel): its belts, what may be born on them, its goal and its looks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/belt.h"
#include "gameplay/screen_effects.h"

namespace sw::gameplay {

// A (type, colour) pair a new piece may have; colour 0-based.
struct LevelFish {
  int32_t Type = 0;
  int32_t Colour = 0;
};

struct ScreenPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

struct TLevel {
  bool LevelStopped = false;  // the goal is reached
  int32_t CompletedFishes = 0;
  int32_t CompleteFishCount = 0;
  int32_t FinishBarStartTime = 0;   // when the finish bar last grew
  int32_t FinishBarStartValue = 0;  // CompletedFishes before that growth
  std::string BackPicture;
  std::string Clear;  // the belt-free background
  std::string Intro;  // effect shown when the level starts
  TFishkaLentas Lentas;
  std::string Music;
  TScreenEffects Effects;  // the level's decorative effects
  double QuickPath = 0.5;  // the belts ride in fast until their chains reach this fraction
  std::vector<std::string> Pictures;  // every picture the level needs
  std::vector<LevelFish> LevelFishes;
  std::vector<ScreenPoint> DefenceRings;
  int32_t StartTime = 0;  // moved on by pauses; no rule reads it
  double GhostProb = 0.0;
  std::vector<int32_t> BonusWeights{100};  // no bonus, bomb, colour bomb
  int32_t ComboLevel = 0;                  // 0 to kMaxComboLevel
};

inline constexpr int32_t kMaxComboLevel = 228;

}  // namespace sw::gameplay
