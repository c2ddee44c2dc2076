// A level's background: its sky with every belt drawn in as a woven thread of light. The
// belts' paths are read from the level file and run through the game's own path code, so the
// drawn track and the pieces riding it always agree.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "common/cairo_canvas.h"
#include "engine/core/xml_parser.h"
#include "engine/fx/piecewise_func.h"
#include "gameplay/belt.h"
#include "generators.h"

namespace sw::content {

namespace {

struct Point {
  double x, y;
};

// The belt's path as the level reader builds it.
std::vector<Point> SampleBelt(const std::string& script) {
  // Compiled with gameplay::CompileBeltPath, the same call that builds the path pieces follow in
  // play.
  const std::unique_ptr<fx::PiecewiseFunc> compiled = gameplay::CompileBeltPath(script);
  const fx::PiecewiseFunc& path = *compiled;
  const uint32_t duration = path.TotalDuration();
  const double length = path.TotalLength();
  // An empty list makes the caller fail with "has no path".
  if (duration == 0 || length <= 0) return {};
  // The step is the time to cover about 1.5 length units, at least 1: a duration of 4000 over a
  // length of 800 gives 7.5, so about 534 samples.
  const double step = std::max(1.0, duration * 1.5 / length);
  std::vector<Point> points;
  for (double t = 0; t < duration; t += step) {
    // Time is truncated to whole units; only x and y of the result are kept.
    const fx::Vector3 v = path.GetValue(static_cast<uint32_t>(t), false);
    points.push_back({v[0], v[1]});
  }
  // The exact end is added because the stepping loop stops short of duration.
  const fx::Vector3 end = path.GetValue(duration, false);
  points.push_back({end[0], end[1]});
  return points;
}

std::vector<std::string> BeltScripts(const std::filesystem::path& level) {
  core::XmlParser document;
  document.LoadFromFile(level);
  const core::XmlTag* root = document.GetTag(0);
  // The first tag must be ChristmasLevel; other tags under Belts are ignored.
  if (root == nullptr || root->Name() != "ChristmasLevel") {
    throw std::runtime_error(level.string() + ": no <ChristmasLevel> tag");
  }
  std::vector<std::string> scripts;
  if (const core::XmlTag* belts = root->FindTag("Belts")) {
    for (const auto& belt : belts->Tags()) {
      if (belt->Name() != "Belt") continue;
      const core::XmlTag* path = belt->FindTag("Path");
      if (path == nullptr) throw std::runtime_error(level.string() + ": a <Belt> has no <Path>");
      // Scripts keep document order, which numbers belts in messages and picks their colours.
      scripts.push_back(path->Value());
    }
  }
  return scripts;
}

void Trace(cairo_t* cr, const std::vector<Point>& points) {
  cairo_new_path(cr);
  // points must not be empty; callers pass at least two.
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
}

void SetLight(cairo_t* cr, const Rgba& colour, double heat, double alpha) {
  // heat 0 keeps the colour and 1 makes it white: a channel of 100 at heat 0.5 gives 177.5 / 255.
  auto mix = [&](uint8_t c) { return (c + (255 - c) * heat) / 255.0; };
  cairo_set_source_rgba(cr, mix(colour.r), mix(colour.g), mix(colour.b), alpha);
}

// Two fine strands twisting around the path: the weave of the thread.
std::vector<Point> Strand(const std::vector<Point>& points, double phase) {
  std::vector<Point> strand;
  double along = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i == 0 ? 0 : i - 1];
    // At the ends the neighbours are clamped, so the direction comes from the first or last
    // segment.
    const Point& b = points[i + 1 < points.size() ? i + 1 : i];
    if (i > 0) along += std::hypot(points[i].x - a.x, points[i].y - a.y);
    double nx = -(b.y - a.y), ny = b.x - a.x;
    const double n = std::hypot(nx, ny);
    // If both neighbours coincide the normal stays zero and the point is not moved.
    if (n > 0) nx /= n, ny /= n;
    // 5-pixel swing with a wavelength of 2π·11, about 69 pixels along the path; phases 0 and π
    // make two mirrored strands.
    const double offset = 5.0 * std::sin(along / 11.0 + phase);
    strand.push_back({points[i].x + nx * offset, points[i].y + ny * offset});
  }
  return strand;
}

void Glow(cairo_t* cr, const Point& at, double radius, const Rgba& colour, double alpha) {
  // Radial glow: white at the centre, the colour at a quarter of the radius, transparent at the
  // rim.
  cairo_pattern_t* glow = cairo_pattern_create_radial(at.x, at.y, 0, at.x, at.y, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(glow, 0.25, colour.r / 255.0, colour.g / 255.0,
                                    colour.b / 255.0, alpha * 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0,
                                    0);
  cairo_set_source(cr, glow);
  cairo_new_path(cr);
  cairo_arc(cr, at.x, at.y, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  // The pattern is released after the fill; the context had only borrowed it through
  // cairo_set_source.
  cairo_pattern_destroy(glow);
}

void DrawBelt(cairo_t* cr, const std::vector<Point>& points, const Rgba& colour, const Rgba& gate) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const struct {
    double width, heat, alpha;
  } passes[] = {{34, 0, 0.035}, {22, 0, 0.06}, {13, 0.05, 0.10}, {7, 0.2, 0.22}, {3, 0.55, 0.45}};
  for (const auto& pass : passes) {
    Trace(cr, points);
    SetLight(cr, colour, pass.heat, pass.alpha);
    cairo_set_line_width(cr, pass.width);
    cairo_stroke(cr);
  }
  for (double phase : {0.0, std::numbers::pi}) {
    Trace(cr, Strand(points, phase));
    SetLight(cr, colour, 0.5, 0.5);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
  // A glow marks where the belt starts.
  Glow(cr, points.front(), 30, colour, 0.5);
  // The gate at the end, where a piece that arrives costs the level: a warm ring of light.
  const Point& end = points.back();
  Glow(cr, end, 44, gate, 0.55);
  // Two rings of radius 22 and 14 around the gate, the inner one stronger.
  for (const auto& ring : {std::pair{22.0, 0.5}, std::pair{14.0, 0.75}}) {
    cairo_new_path(cr);
    cairo_arc(cr, end.x, end.y, ring.first, 0, 2 * std::numbers::pi);
    SetLight(cr, gate, 0.3, ring.second);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
}

std::vector<Rgba> ColourList(const Recipe& recipe, const std::string& key) {
  std::vector<Rgba> colours;
  // The key is a comma list of colours; when it is absent, one light blue is used.
  std::istringstream items(recipe.Text(key, "#8fd8ff"));
  for (std::string item; std::getline(items, item, ',');) {
    colours.push_back(ParseColour(item));
  }
  return colours;
}

}  // namespace

RgbaImage MakeBeltBackground(const Recipe& recipe, const GeneratorContext& context) {
  // The sky named by over must already be in context.made, so its recipe must come earlier.
  const std::string& over = recipe.Required("over");
  const auto sky = context.made.find(over);
  if (sky == context.made.end()) {
    throw std::runtime_error(over + " is not made before " + recipe.output);
  }
  const std::filesystem::path level = context.levels_dir / recipe.Required("level");
  const std::vector<Rgba> threads = ColourList(recipe, "threads");
  const Rgba gate = recipe.Colour("gate", {255, 150, 120, 255});
  // The canvas starts from the finished sky picture.
  CairoCanvas canvas(sky->second);
  cairo_t* cr = canvas.Context();
  // ADD makes every stroke brighten what lies beneath instead of covering it.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  const std::vector<std::string> scripts = BeltScripts(level);
  for (size_t i = 0; i < scripts.size(); ++i) {
    const std::vector<Point> points = SampleBelt(scripts[i]);
    if (points.size() < 2) {
      throw std::runtime_error(level.string() + ": belt " + std::to_string(i + 1) + " has no path");
    }
    // Colours cycle over the belts: with three colours, the fourth belt (i = 3) takes the first.
    DrawBelt(cr, points, threads[i % threads.size()], gate);
  }
  RgbaImage image = canvas.Picture();
  return image;
}

}  // namespace sw::content
