// Where the field and its effects are drawn: the surface engine, the redraw grid that learns
// every area drawn on, and a report of the pictures that are missing, once per name, so that a
// missing picture costs one log line and not one a frame.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/media/redraw_grid.h"
#include "engine/media/surf_engine.h"
#include "gameplay/drawing/text_painter.h"

namespace sw::gameplay {

class FieldCanvas {
 public:
  using Report = std::function<void(const std::string& message)>;

  FieldCanvas(media::SurfaceEngine& surfaces, media::RedrawGrid& grid, Report report);

  media::SurfaceEngine& Surfaces() { return surfaces_; }
  const media::SurfaceEngine& Surfaces() const { return surfaces_; }
  media::RedrawGrid& Grid() { return grid_; }

  // The picture of that name with its pixels; none when it is missing, which is reported the
  // first time only.
  const media::Surface* Picture(std::string_view name);
  const media::SurfaceShader* Shader(std::string_view name);
  // Rectangles are exclusive here; the grid marks every cell they touch.
  void Mark(const core::Rect& rect) { grid_.FillRedrawRect(rect); }
  // Text effects draw nothing until the game's fonts are given.
  TextPainter* Text() const { return text_; }
  void SetTextPainter(TextPainter* text) { text_ = text; }

 private:
  void ReportMissing(std::string_view kind, std::string_view name);

  media::SurfaceEngine& surfaces_;
  media::RedrawGrid& grid_;
  Report report_;
  TextPainter* text_ = nullptr;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace sw::gameplay
