/*
 * Reads animation phases from text of the form name:frames:duration:pause; repeated, turns them
 * into running end times, and finds the phase and frame shown at a given time. ParseAnimation has
 * to be followed by SetPhaseEnds before FrameAt, because FrameAt works from each phase's end, and
 * times wrap around the end of the last phase. FrameRect cuts frames as equal-width slices of the
 * strip, laid side by side.
 */
#include "engine/ui/animation.h"

#include <charconv>

namespace sw::ui {
namespace {

int32_t Count(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Anything that is not wholly a non-negative number, including empty text, counts as 0.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return 0;
  return value;
}

void SetField(AnimationPhase& phase, size_t field, std::string_view text) {
  switch (field) {
    case 0:
      phase.name = text;
      break;
    case 1:
      phase.frames = Count(text);
      break;
    case 2:
      phase.duration = Count(text);
      break;
    case 3:
      phase.pause = Count(text);
      break;
    default:
      break;
  }
}

}  // namespace

core::Rect AnimationPhase::FrameRect(int32_t frame) const {
  const int32_t width = FrameWidth();
  return {frame * width, 0, (frame + 1) * width, strip.height};
}

std::vector<AnimationPhase> ParseAnimation(std::string_view text) {
  std::vector<AnimationPhase> phases;
  bool open = false;
  size_t field = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A phase opens at the first character after each ;, and each : or ; closes a field. So
    // walk:4:100:0; sets all four fields, and any fields beyond the fourth are ignored.
    if (!open) {
      phases.emplace_back();
      open = true;
      field = 0;
    }
    if (c != ':' && c != ';') continue;
    SetField(phases.back(), field++, text.substr(start, i - start));
    start = i + 1;
    if (c == ';') open = false;
  }
  return phases;
}

void SetPhaseEnds(std::vector<AnimationPhase>& phases) {
  int64_t end = 0;
  for (AnimationPhase& phase : phases) {
    end += int64_t{phase.frames} * phase.duration + phase.pause;
    phase.end = end;
  }
}

std::optional<AnimationFrame> FrameAt(const std::vector<AnimationPhase>& phases, uint32_t time) {
  if (phases.empty() || phases.back().end < 1) return std::nullopt;
  const int64_t t = time % phases.back().end;
  size_t phase = 0;
  while (phases[phase].end < t) ++phase;
  const AnimationPhase& shown = phases[phase];
  const int64_t cycle = int64_t{shown.frames} * shown.duration;
  // Only a phase with frames and a duration moves; the others hold their first frame.
  const int32_t frame = cycle > 0 ? static_cast<int32_t>(t % cycle / shown.duration) : 0;
  return AnimationFrame{phase, frame};
}

}  // namespace sw::ui
