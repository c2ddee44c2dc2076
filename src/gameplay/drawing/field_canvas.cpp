/*
 * Wraps the surface engine and the redraw grid. Picture and shader lookups report a missing name
 * through the report callback only once; the set of reported names is kept for the canvas's
 * lifetime.
 */
#include "gameplay/drawing/field_canvas.h"

namespace sw::gameplay {

FieldCanvas::FieldCanvas(media::SurfaceEngine& surfaces, media::RedrawGrid& grid, Report report)
    : surfaces_(surfaces), grid_(grid), report_(std::move(report)) {}

const media::Surface* FieldCanvas::Picture(std::string_view name) {
  const media::Surface* surface = surfaces_.FindSurface(name);
  // A surface that exists but has no pixels counts as missing.
  if (surface != nullptr && surface->HasPixels()) return surface;
  ReportMissing("picture", name);
  return nullptr;
}

const media::SurfaceShader* FieldCanvas::Shader(std::string_view name) {
  const media::SurfaceShader* shader = surfaces_.FindShader(name);
  if (shader == nullptr) ReportMissing("shader", name);
  return shader;
}

// With an empty report callback the name is still remembered, so nothing is sent later either.
void FieldCanvas::ReportMissing(std::string_view kind, std::string_view name) {
  if (reported_.contains(name)) return;
  reported_.emplace(name);
  if (report_)
    report_("Can not draw " + std::string(kind) + " " + std::string(name) + ": it is not loaded");
}

}  // namespace sw::gameplay
