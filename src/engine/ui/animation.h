// The animation text of a moving picture: phases, each a strip of frames shown for a duration
// apiece and followed by a pause, played one after another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/ui_types.h"

namespace sw::ui {

struct AnimationPhase {
  std::string name;  // the strip picture
  int32_t frames = 0;
  int32_t duration = 0;  // of one frame, in milliseconds
  int32_t pause = 0;
  // When the phase ends, counted from the start of the first; 64 bits, as the sum of many
  // long phases does not fit in 32.
  int64_t end = 0;
  Size strip;

  int32_t FrameWidth() const { return frames > 0 ? strip.width / frames : 0; }
  core::Rect FrameRect(int32_t frame) const;
};

// "Name:Frames:Duration:Pause;" phase after phase. A field counts only when ":" or ";" follows
// it, so a phase cut short keeps the defaults of the fields it lost. Negative numbers and
// numbers that do not read count as 0: a phase without frames shows nothing.
std::vector<AnimationPhase> ParseAnimation(std::string_view text);

// Each phase's end, from the phases before it.
void SetPhaseEnds(std::vector<AnimationPhase>& phases);

struct AnimationFrame {
  size_t phase = 0;
  int32_t frame = 0;
};

// The phase and frame shown at a time of the game's clock; none when there is nothing to play.
std::optional<AnimationFrame> FrameAt(const std::vector<AnimationPhase>& phases, uint32_t time);

}  // namespace sw::ui
