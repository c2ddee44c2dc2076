// Where the fixed parts of the play screen sit. The rules hit-test and redraw them, the field
// drawing draws them: both read them here.
#pragma once

#include <string_view>

#include "engine/core/geometry.h"

namespace sw::gameplay {

inline constexpr core::Rect kFinishBarArea{116, 4, 683, 34};
inline constexpr core::Rect kComboMeterArea{0, 167, 38, 429};
// The finish bar fills rightwards from here, kFinishBarLength pixels when the goal is reached.
inline constexpr int kFinishBarFillLeft = 118;
inline constexpr int kFinishBarFillTop = 6;
inline constexpr int kFinishBarLength = 564;

// The help-element button shows one frame of a strip of kHelpElementFrames.
inline constexpr std::string_view kHelpElementPicture = "HelpElement.png";
inline constexpr int kHelpElementFrames = 24;
inline constexpr int kHelpElementLeft = 745;
inline constexpr int kHelpElementTop = 47;

inline constexpr core::Rect HelpElementButtonRect(int strip_width, int strip_height) {
  return {kHelpElementLeft, kHelpElementTop, kHelpElementLeft + strip_width / kHelpElementFrames,
          kHelpElementTop + strip_height};
}

}  // namespace sw::gameplay
