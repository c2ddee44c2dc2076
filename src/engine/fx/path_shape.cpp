#include "engine/fx/path_shape.h"

#include <cmath>
#include <numbers>

#include "engine/fx/number_text.h"

namespace sw::fx {

namespace {

// Points in double precision while a segment is shaped.
struct Point {
  double x = 0.0, y = 0.0, z = 0.0;
};

Point ToPoint(const Vector3& v) {
  return {v[0], v[1], v[2]};
}
Vector3 ToVector(const Point& p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point operator-(Point a, Point b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point operator*(Point a, double k) {
  return {a.x * k, a.y * k, a.z * k};
}
Point Midpoint(Point a, Point b) {
  return (a + b) * 0.5;
}
double Distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

Point Direction(Point from, Point to) {
  const double length = Distance(from, to);
  return length > 0.0 ? (to - from) * (1.0 / length) : Point();
}

// 3-component paths turn their handles in the x-y plane too, which keeps the flat rule.
Point Turned(Point handle, float degrees) {
  return ToPoint(TurnInPlane(ToVector(handle), degrees * std::numbers::pi / 180.0));
}

// Halving stops here even if a piece never straightens (huge coordinates); by then the
// polygon is as good a length as the numbers allow.
constexpr int kMaxHalvings = 16;

double ArcLength(Point a, Point b, Point c, Point d, int depth) {
  const double chord = Distance(a, d);
  const double polygon = Distance(a, b) + Distance(b, c) + Distance(c, d);
  if (!(polygon - chord >= 1e-6) || depth >= kMaxHalvings) return polygon;
  const Point ab = Midpoint(a, b), bc = Midpoint(b, c), cd = Midpoint(c, d);
  const Point abc = Midpoint(ab, bc), bcd = Midpoint(bc, cd);
  const Point middle = Midpoint(abc, bcd);
  return ArcLength(a, ab, abc, middle, depth + 1) + ArcLength(middle, bcd, cd, d, depth + 1);
}

uint32_t SegmentDuration(float timing, double length) {
  if (timing >= 0.0f) return SecondsToMs(timing);
  const double speed = -static_cast<double>(timing);
  return speed > 1e-6 ? RoundToUint32(length / speed) : 0;
}

}  // namespace

double BezierLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  return ArcLength(ToPoint(p0), ToPoint(p1), ToPoint(p2), ToPoint(p3), 0);
}

void ShapeSegments(const std::vector<PathPoint>& points, std::vector<PathSegment>& segments,
                   size_t first, size_t last) {
  const size_t count = segments.size();
  auto position = [&](size_t i) { return ToPoint(points[i].position); };
  auto is_bezier = [&](size_t i) { return points[i].settings.path_mode == SegmentKind::Bezier; };

  for (size_t i = first; i <= last && i < count; ++i) {
    PathSegment& segment = segments[i];
    const Point start = position(i), end = position(i + 1);
    const double chord = Distance(start, end);
    segment.kind = points[i].settings.path_mode;
    segment.p0 = ToVector(start);
    segment.p3 = ToVector(end);
    segment.p1 = ToVector(start + (end - start) * (1.0 / 3.0));
    segment.p2 = ToVector(start + (end - start) * (2.0 / 3.0));

    if (segment.kind == SegmentKind::Bezier) {
      // At an inner point where two curves meet, both handles lie on the line from the point
      // before to the point after; where a curve meets a straight piece, along its own chord.
      const PathSettings& from = points[i].settings;
      const PathSettings& to = points[i + 1].settings;
      if (i > 0) {
        const Point tangent =
            is_bezier(i - 1) ? Direction(position(i - 1), end) : Direction(start, end);
        const Point handle = tangent * (0.4 * from.second_correction * chord);
        segment.p1 = ToVector(start + Turned(handle, from.second_angle));
      }
      if (i + 1 < count) {
        const Point tangent =
            is_bezier(i + 1) ? Direction(start, position(i + 2)) : Direction(start, end);
        const Point handle = tangent * (0.4 * to.first_correction * chord);
        segment.p2 = ToVector(end - Turned(handle, to.first_angle));
      }
      segment.length =
          static_cast<float>(BezierLength(segment.p0, segment.p1, segment.p2, segment.p3));
    } else {
      segment.length = static_cast<float>(chord);
    }
    segment.duration = SegmentDuration(points[i].settings.timing, segment.length);
  }
}

}  // namespace sw::fx
