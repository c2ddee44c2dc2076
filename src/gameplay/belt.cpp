/*
 * Builds a belt's path function from a level script and answers questions about its chain of
 * pieces from their start times and half spans: the spacing between neighbours, the compacted
 * chain length and where each picture sits.
 */
#include "gameplay/belt.h"

#include <algorithm>

#include "gameplay/game_time.h"

namespace sw::gameplay {

std::unique_ptr<fx::PiecewiseFunc> CompileBeltPath(const std::string& script) {
  auto path = std::make_unique<fx::PiecewiseFunc>();
  path->SetName("Lenta");
  path->SetDim(2);
  path->script_settings.timing = 1.0f;
  path->SetScript(script);
  return path;
}

void Belt::SetPath(std::string script) {
  path_script = std::move(script);
  path = CompileBeltPath(path_script);
  // HalfSpanOf divides by path_length, so SetPath has to run before any span is computed.
  path_length = RoundToInt(path->TotalLength());
  path_duration = ClampTime(path->TotalDuration());
}

int64_t Belt::TouchingDistance(int i) const {
  return int64_t{pieces[i].half_span} + pieces[i + 1].half_span + born_period;
}

int64_t Belt::Gap(int i) const {
  // Works in int64 so the difference of two int32 start times cannot overflow; e.g. start times
  // 1000 and 1500 with half spans 200 and 200 and born_period 50 give 500 - 450 = 50.
  return int64_t{pieces[i + 1].start_time} - pieces[i].start_time - TouchingDistance(i);
}

void Belt::SetTouching(int i) {
  pieces[i].start_time = ClampTime(int64_t{pieces[i + 1].start_time} - TouchingDistance(i));
}

int32_t Belt::CountPiecePath(int32_t now) const {
  if (pieces.empty()) return 0;
  int64_t compacted = pieces.front().PathTime(now);
  // Each positive gap is subtracted as if the chain were pushed together; overlaps count as zero.
  for (int i = 0; i + 1 < Count(); ++i) compacted -= std::max<int64_t>(0, Gap(i));
  return ClampTime(compacted);
}

int32_t Belt::HalfSpanOf(int32_t extent) const {
  // Converts pixels to path time: a 10000 ms path of 2000 px gives 5 ms per px, so a 40 px picture
  // has half span 100.
  return RoundToInt(static_cast<double>(path_duration) / path_length * extent / 2);
}

fx::Vector3 Belt::PathPoint(int32_t path_time) const {
  return path->GetValue(static_cast<uint32_t>(std::max(0, path_time)), false);
}

void Belt::PlacePiece(Piece& piece, int32_t now) const {
  const fx::Vector3 point = PathPoint(piece.PathTime(now));
  // x and y are the picture's top-left corner, placed so the picture is centred on the path point.
  piece.x = point[0] - piece.width / 2;
  piece.y = point[1] - piece.height / 2;
}

}  // namespace sw::gameplay
