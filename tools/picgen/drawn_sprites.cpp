// Sprites drawn as strokes with cairo: lightning bolts and the turning crystal of the
// help-element button.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/cairo_canvas.h"
#include "engine/core/random.h"
#include "generators.h"

namespace sw::content {

namespace {

// Plain coordinates in cairo user space; Jag fills vectors of these and StrokeGlowing traces them
// in order.
struct Point {
  double x, y;
};

// Midpoint displacement between two points, `depth` times halved.
void Jag(core::RandomGenerator& random, Point a, Point b, double spread, int depth,
         std::vector<Point>& out) {
  // Only b is appended, never a, so the caller seeds the vector with the start point and depth d
  // adds 2^d points running from a to b.
  if (depth == 0) {
    out.push_back(b);
    return;
  }
  // The midpoint moves up to half of spread either way sideways but only 0.3 of that vertically,
  // so a downward bolt zigzags left and right.
  const Point mid{(a.x + b.x) / 2 + (random.RandomFraction() - 0.5) * spread,
                  (a.y + b.y) / 2 + (random.RandomFraction() - 0.5) * spread * 0.3};
  // The left half is done before the right so points are appended in path order, and halving
  // spread makes each finer kink smaller.
  Jag(random, a, mid, spread / 2, depth - 1, out);
  Jag(random, mid, b, spread / 2, depth - 1, out);
}

void StrokeGlowing(cairo_t* cr, const std::vector<Point>& line, const Rgba& colour, double scale) {
  // Widest and faintest first, thinnest and opaque last, so the narrow core lies over the glow;
  // heat is how far a pass is mixed towards white.
  const struct {
    double width, alpha, heat;
  } passes[] = {{9, 0.10, 0}, {5, 0.22, 0.1}, {2.6, 0.6, 0.5}, {1.1, 1.0, 1.0}};
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& pass : passes) {
    cairo_new_path(cr);
    cairo_move_to(cr, line[0].x, line[0].y);
    for (size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
    // Moves a channel towards 255 by heat: 140 at heat 0.5 gives (140 + 57.5) / 255, about 0.77.
    auto mix = [&](uint8_t c) { return (c + (255 - c) * pass.heat) / 255.0; };
    cairo_set_source_rgba(cr, mix(colour.r), mix(colour.g), mix(colour.b), pass.alpha);
    cairo_set_line_width(cr, pass.width * scale);
    cairo_stroke(cr);
  }
}

}  // namespace

RgbaImage MakeLightning(const Recipe& recipe, const GeneratorContext&) {
  const int width = recipe.Dimension("width", 64), height = recipe.Dimension("height", 200);
  const Rgba colour = recipe.Colour("colour", {140, 170, 255, 255});
  core::RandomGenerator random(static_cast<uint32_t>(recipe.Integer("seed", 3)));
  CairoCanvas canvas(width, height);
  cairo_t* cr = canvas.Context();
  std::vector<Point> bolt{{width / 2.0, 6}};
  // Depth 6 gives a 65-point bolt from 6 pixels below the top to 6 above the bottom.
  Jag(random, bolt[0], {width / 2.0, height - 6.0}, width * 0.55, 6, bolt);
  // Two forks leave the main bolt a third and a half of the way down.
  for (size_t fork : {bolt.size() / 3, bolt.size() / 2}) {
    std::vector<Point> branch{bolt[fork]};
    // With 65 points the forks start at indices 21, going left, and 32, going right; each 17-point
    // branch ends 0.35 of the width aside and 0.3 of the height lower.
    const double side = fork == bolt.size() / 3 ? -1 : 1;
    Jag(random, branch[0], {branch[0].x + side * width * 0.35, branch[0].y + height * 0.3},
        width * 0.25, 4, branch);
    StrokeGlowing(cr, branch, colour, 0.6);
  }
  // The main bolt is stroked last so its core covers the joints of the thinner branches.
  StrokeGlowing(cr, bolt, colour, 1.0);
  RgbaImage image = canvas.Picture();
  image.BleedColour();
  return image;
}

RgbaImage MakeDefenceRingStrip(const Recipe& recipe, const GeneratorContext&) {
  const int frames = recipe.Dimension("frames", 24), size = recipe.Dimension("size", 48);
  // The strip's width is frames times size, which Dimension cannot bound because it checks each
  // value alone.
  if (frames * size > kLargestDimension) {
    throw std::runtime_error("a strip of " + std::to_string(frames) + " frames of " +
                             std::to_string(size) + " is wider than " +
                             std::to_string(kLargestDimension));
  }
  const Rgba colour = recipe.Colour("colour", {120, 220, 255, 255});
  const Rgba rim = recipe.Colour("rim", {255, 214, 120, 255});
  CairoCanvas canvas(frames * size, size);
  cairo_t* cr = canvas.Context();
  const double c = size / 2.0, outer = size * 0.36, inner = size * 0.15;
  for (int f = 0; f < frames; ++f) {
    cairo_save(cr);
    // Moves the origin to the centre of frame f's cell; cairo_restore undoes this and the rotation
    // before the next frame.
    cairo_translate(cr, f * size + c, c);
    // A six-pointed crystal repeats every 60 degrees, so the strip loops without a jump.
    cairo_rotate(cr, f * (std::numbers::pi / 3) / frames);
    // The halo fills the cell, fading from colour at 0.55 alpha in the middle to clear at the
    // edge.
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, size * 0.5);
    cairo_pattern_add_color_stop_rgba(halo, 0, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0,
                                      0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0,
                                      0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, 0, 0, size * 0.5, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_new_path(cr);
    for (int p = 0; p < 12; ++p) {
      // Twelve vertices 30 degrees apart, starting straight up, alternate between outer and inner
      // radius to make six points.
      const double a = p * std::numbers::pi / 6 - std::numbers::pi / 2;
      const double r = p % 2 == 0 ? outer : inner;
      cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_radial(0, 0, 0, 0, 0, outer);
    cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(body, 0.45, colour.r / 255.0, colour.g / 255.0,
                                      colour.b / 255.0, 1);
    // The edge is half the colour, with blue reduced less: the default 120, 220, 255 gives about
    // 0.24, 0.43, 0.64.
    cairo_pattern_add_color_stop_rgba(body, 1, colour.r / 510.0, colour.g / 510.0, colour.b / 400.0,
                                      1);
    cairo_set_source(cr, body);
    // The path is kept so the rim stroke follows the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, rim.r / 255.0, rim.g / 255.0, rim.b / 255.0, 1);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  RgbaImage image = canvas.Picture();
  image.BleedColour();
  return image;
}

}  // namespace sw::content
