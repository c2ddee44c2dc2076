/*
 * Copies each changed run of the redraw grid from the background surface onto the memory surface,
 * at the same position.
 */
#include "engine/media/background_drawing.h"

namespace sw::media {

void DrawBackgroundByGrid(RedrawGrid& grid, media::SurfaceEngine& surfaces) {
  grid.RestoreChangedRuns([&](const core::Rect& run) {
    surfaces.DrawSurface(media::kBackground, media::kMemorySurface, run, run.left, run.top);
  });
}

}  // namespace sw::media
