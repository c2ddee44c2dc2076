#include "gameplay/belt.h"

#include <algorithm>

#include "gameplay/game_time.h"

namespace sw::gameplay {

std::unique_ptr<fx::TKepPiecewiseFunc> CompileBeltPath(const std::string& script) {
  auto path = std::make_unique<fx::TKepPiecewiseFunc>();
  path->SetName("Lenta");
  path->SetDim(2);
  path->ScriptSettings.Timing = 1.0f;
  path->SetScript(script);
  return path;
}

void TFishkaLenta::SetPath(std::string script) {
  PathScript = std::move(script);
  Path = CompileBeltPath(PathScript);
  PathLength = RoundToInt(Path->TotalLength());
  PathDuration = ClampTime(Path->TotalDuration());
}

int64_t TFishkaLenta::TouchingDistance(int i) const {
  return int64_t{Fishkas[i].HalfSpan} + Fishkas[i + 1].HalfSpan + BornPeriod;
}

int64_t TFishkaLenta::Gap(int i) const {
  return int64_t{Fishkas[i + 1].StartTime} - Fishkas[i].StartTime - TouchingDistance(i);
}

void TFishkaLenta::SetTouching(int i) {
  Fishkas[i].StartTime = ClampTime(int64_t{Fishkas[i + 1].StartTime} - TouchingDistance(i));
}

int32_t TFishkaLenta::CountFishPath(int32_t now) const {
  if (Fishkas.empty()) return 0;
  int64_t compacted = Fishkas.front().PathTime(now);
  for (int i = 0; i + 1 < Count(); ++i) compacted -= std::max<int64_t>(0, Gap(i));
  return ClampTime(compacted);
}

int32_t TFishkaLenta::HalfSpanOf(int32_t extent) const {
  return RoundToInt(static_cast<double>(PathDuration) / PathLength * extent / 2);
}

fx::Vector3 TFishkaLenta::PathPoint(int32_t path_time) const {
  return Path->GetValue(static_cast<uint32_t>(std::max(0, path_time)), false);
}

void TFishkaLenta::PlacePiece(TFish& piece, int32_t now) const {
  const fx::Vector3 point = PathPoint(piece.PathTime(now));
  piece.X = point[0] - piece.Width / 2;
  piece.Y = point[1] - piece.Height / 2;
}

}  // namespace sw::gameplay
