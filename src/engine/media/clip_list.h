// The visible parts of the game window in window coordinates, and the dirty rectangles cut to
// them before they are presented in a window.
#pragma once

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "platform/display_output.h"

namespace sw::media {

class ClipList {
 public:
  // Takes the display's clip list again when it changed: the visible parts, moved from screen
  // to window coordinates by the client area's origin.
  void CheckClipper(platform::DisplayOutput& display);
  // Each dirty rectangle cut by each visible part; empty pieces are left out.
  void ClipRedrawRects(std::span<const core::Rect> dirty, std::vector<core::Rect>& pieces) const;

  // Until the display has been asked, the whole screen counts as visible.
  void Reset(int screen_width, int screen_height);
  const std::vector<core::Rect>& Rects() const { return rects_; }
  void SetFromScreen(const platform::WindowClip& clip);

 private:
  std::vector<core::Rect> rects_;
};

}  // namespace sw::media
