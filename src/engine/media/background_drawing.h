// Restoring the changed parts of the frame from the prepared background.
#pragma once

#include "engine/media/redraw_grid.h"
#include "engine/media/surf_engine.h"

namespace sw::media {

// Each horizontal run of changed cells is copied from "Background" onto "MemorySurface" as one
// rectangle, and its cells are set to 1: they are presented once more after this frame.
void DrawBackgroundByGrid(RedrawGrid& grid, media::SurfaceEngine& surfaces);

}  // namespace sw::media
