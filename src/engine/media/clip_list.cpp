/*
 * Keeps the window's visible rectangles in window coordinates and cuts dirty rectangles against
 * them by intersection. Reset starts the list as one screen-sized rectangle, and CheckClipper
 * replaces it from the display only when the display reports a changed clip list.
 */
#include "engine/media/clip_list.h"

#include <algorithm>

namespace sw::media {

void ClipList::Reset(int screen_width, int screen_height) {
  rects_.assign(1, {0, 0, screen_width, screen_height});
}

void ClipList::SetFromScreen(const platform::WindowClip& clip) {
  rects_.clear();
  for (const core::Rect& rect : clip.visible) {
    // Subtracting the client area's origin moves screen coordinates into window coordinates: with
    // an origin of (100, 50), a visible left edge of 120 becomes 20.
    rects_.push_back({rect.left - clip.origin_x, rect.top - clip.origin_y,
                      rect.right - clip.origin_x, rect.bottom - clip.origin_y});
  }
}

void ClipList::CheckClipper(platform::DisplayOutput& display) {
  if (display.IsClipListChanged()) SetFromScreen(display.GetClipList());
}

void ClipList::ClipRedrawRects(std::span<const core::Rect> dirty,
                               std::vector<core::Rect>& pieces) const {
  // The pieces vector is appended to and never cleared here, so the caller's earlier contents
  // stay. A dirty rectangle crossing several visible parts yields one piece per part.
  for (const core::Rect& rect : dirty) {
    for (const core::Rect& visible : rects_) {
      // Intersection keeps the larger left and top and the smaller right and bottom: dirty
      // (0,0,10,10) against visible (5,5,20,20) gives (5,5,10,10).
      const core::Rect piece{std::max(rect.left, visible.left), std::max(rect.top, visible.top),
                             std::min(rect.right, visible.right),
                             std::min(rect.bottom, visible.bottom)};
      if (!piece.Empty()) pieces.push_back(piece);
    }
  }
}

}  // namespace sw::media
