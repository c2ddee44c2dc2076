/*
 * Copies each changed run the grid reports from the background surface onto the memory surface at
 * the same position.
 */
#include "gameplay/background_drawing.h"

namespace sw::gameplay {

void DrawBackgroundByGrid(RedrawGrid& grid, media::TSurfEngine& surfaces) {
  grid.RestoreChangedRuns([&](const platform::Rect& run) {
    surfaces.DrawSurface(media::kBackground, media::kMemorySurface, run, run.left, run.top);
  });
}

}  // namespace sw::gameplay
