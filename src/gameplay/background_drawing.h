// Restoring the changed parts of the frame from the prepared background.
#pragma once

#include "engine/media/surf_engine.h"
#include "gameplay/redraw_grid.h"

namespace sw::gameplay {

// Each horizontal run of changed cells is copied from "Background" onto "MemorySurface" as one
// rectangle, and its cells are set to 1: they are presented once more after this frame.
void DrawBackgroundByGrid(RedrawGrid& grid, media::TSurfEngine& surfaces);

}  // namespace sw::gameplay
