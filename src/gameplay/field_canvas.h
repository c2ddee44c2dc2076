// Where the field and its effects are drawn: the surface engine, the redraw grid that learns
// every area drawn on, and a report of the pictures that are missing, once per name, so that a
// missing picture costs one log line and not one a frame.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/media/surf_engine.h"
#include "gameplay/redraw_grid.h"

namespace sw::gameplay {

class FieldCanvas {
 public:
  using Report = std::function<void(const std::string& message)>;

  FieldCanvas(media::TSurfEngine& surfaces, RedrawGrid& grid, Report report);

  media::TSurfEngine& Surfaces() { return surfaces_; }
  const media::TSurfEngine& Surfaces() const { return surfaces_; }
  RedrawGrid& Grid() { return grid_; }

  // The picture of that name with its pixels; none when it is missing, which is reported the
  // first time only.
  const media::TSurface* Picture(std::string_view name);
  const media::TSurfaceShader* Shader(std::string_view name);
  // Rectangles are exclusive here; the grid marks every cell they touch.
  void Mark(const platform::Rect& rect) { grid_.FillRedrawRect(rect); }

 private:
  void ReportMissing(std::string_view kind, std::string_view name);

  media::TSurfEngine& surfaces_;
  RedrawGrid& grid_;
  Report report_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace sw::gameplay
