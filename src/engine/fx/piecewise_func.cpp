/*
 * Evaluates a motion path made of timed linear and Bezier segments, built from stored points.
 * SetPoints and SetParam reshape segments through ShapeSegments and then call UpdateTotals. The
 * total duration it caches is what GetValue uses to map time past the end through the ending mode
 * and to find the segment in force. The points are kept alongside the segments so that a single
 * moved point can be reshaped with its neighbours.
 */
#include "engine/fx/piecewise_func.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/fx/number_text.h"

namespace sw::fx {

namespace {

// The time along the path for time t after its start, or nothing once the path has ended for
// good. Paths of no duration stand at their start when they loop.
std::optional<uint32_t> PathTime(uint32_t t, uint32_t total, PathEnding ending) {
  // Up to and including the total, time passes through unchanged.
  if (t <= total) return t;
  switch (ending) {
    case PathEnding::Stop:
      return std::nullopt;
    case PathEnding::Loop:
      // Total 1000, t 2500 gives 500.
      return total == 0 ? 0 : t % total;
    case PathEnding::ReverseStop:
      // Runs back from the end once: total 1000, t 1300 gives 700, and past 2000 the path has
      // ended. The 64-bit sums keep 2 * total from overflowing.
      if (uint64_t{t} > 2 * uint64_t{total}) return std::nullopt;
      return static_cast<uint32_t>(2 * uint64_t{total} - t);
    case PathEnding::Reverse:
      if (total == 0) return 0;
      // Odd passes run backwards: total 1000, t 1300 is pass 1 and gives 700; t 2300 is pass 2 and
      // gives 300.
      return (t / total) % 2 == 1 ? total - t % total : t % total;
  }
  // Reached only by a value outside the four enumerators.
  return std::nullopt;
}

float Linear(float p0, float p3, double u) {
  return static_cast<float>(p0 + (p3 - p0) * u);
}

float Bezier(float p0, float p1, float p2, float p3, double u) {
  const double v = 1.0 - u;
  return static_cast<float>(p0 * v * v * v + 3.0 * p1 * u * v * v + 3.0 * p2 * u * u * v +
                            p3 * u * u * u);
}

// Slope with respect to u, the segment's own 0..1 parameter, not per millisecond; GetValue returns
// it without dividing by the duration, as it does p3 - p0 for linear segments.
float BezierSlope(float p0, float p1, float p2, float p3, double u) {
  const double v = 1.0 - u;
  return static_cast<float>(3.0 * v * v * (p1 - p0) + 6.0 * u * v * (p2 - p1) +
                            3.0 * u * u * (p3 - p2));
}

}  // namespace

bool PiecewiseFunc::Assign(const BaseObject* source) {
  if (!MorphFunc::Assign(source)) return false;
  const auto& from = static_cast<const PiecewiseFunc&>(*source);
  points_ = from.points_;
  segments_ = from.segments_;
  total_duration_ = from.total_duration_;
  total_length_ = from.total_length_;
  ending_mode = from.ending_mode;
  ending_vector = from.ending_vector;
  script_settings = from.script_settings;
  return true;
}

void PiecewiseFunc::SetPoints(std::vector<PathPoint> points) {
  // With fewer than two points the current path and totals stay as they were.
  if (points.size() < 2) return;
  points_ = std::move(points);
  segments_.assign(points_.size() - 1, PathSegment());
  // Every segment, 0 to size - 1, is reshaped.
  ShapeSegments(points_, segments_, 0, segments_.size() - 1);
  UpdateTotals();
}

void PiecewiseFunc::UpdateTotals() {
  uint64_t duration = 0;
  double length = 0.0;
  for (const PathSegment& segment : segments_) {
    duration += segment.duration;
    length += segment.length;
  }
  // Summed in 64 bits and held to the largest uint32, so many long segments cannot wrap the total.
  total_duration_ =
      static_cast<uint32_t>(std::min<uint64_t>(duration, std::numeric_limits<uint32_t>::max()));
  total_length_ = static_cast<float>(length);
}

int PiecewiseFunc::GetParamIdx(std::string_view name) const {
  const size_t open = name.find('[');
  const size_t close = name.find(']', open);
  if (open != std::string_view::npos && close != std::string_view::npos) {
    if (const std::optional<int32_t> point = ParseInt(name.substr(open + 1, close - open - 1))) {
      return *point;
    }
  }
  return MorphFunc::GetParamIdx(name);
}

void PiecewiseFunc::SetParam(int index, const Vector3& value) {
  // Indices below 1 belong to MorphFunc.
  if (index < 1) return MorphFunc::SetParam(index, value);
  const size_t point = static_cast<size_t>(index);
  // Index n moves points_[n]; the check admits n up to segments_.size(), which is points_.size() -
  // 1.
  if (point > segments_.size()) FailParamIndex(index);
  // Only the Dim components move; the others keep their old values.
  for (int i = 0; i < Dim(); ++i) points_[point].position[i] = value[i];
  // The point's own two segments change, and so do the handles of the points on either side.
  ShapeSegments(points_, segments_, point >= 2 ? point - 2 : 0, point + 1);
  UpdateTotals();
}

Vector3 PiecewiseFunc::GetValue(uint32_t t, bool derivative) const {
  // Before any points are set there are no segments, and the value is zero.
  if (segments_.empty()) return Vector3();
  const std::optional<uint32_t> path_time = PathTime(t, total_duration_, ending_mode);
  // After the path has ended for good, the value holds at ending_vector cut to Dim, and the slope
  // is zero.
  if (!path_time) return derivative ? Vector3() : KeepComponents(ending_vector, Dim());

  // The first segment that ends at or after the path time.
  size_t index = 0;
  uint64_t start = 0;
  // A time on a boundary stays on the earlier segment at u = 1: with durations 400 and 600, time
  // 400 is segment 0 at u = 1 and 401 is segment 1 at u = 1/600. Any leftover time lands on the
  // last segment.
  while (index + 1 < segments_.size() && start + segments_[index].duration < *path_time) {
    start += segments_[index].duration;
    ++index;
  }
  const PathSegment* segment = &segments_[index];
  // A segment of zero duration is read at its start.
  const double u =
      segment->duration == 0 ? 0.0 : static_cast<double>(*path_time - start) / segment->duration;
  Vector3 result;
  for (int i = 0; i < Dim(); ++i) {
    const float p0 = segment->p0[i], p1 = segment->p1[i], p2 = segment->p2[i], p3 = segment->p3[i];
    if (segment->kind == SegmentKind::Linear) {
      result[i] = derivative ? p3 - p0 : Linear(p0, p3, u);
    } else {
      result[i] = derivative ? BezierSlope(p0, p1, p2, p3, u) : Bezier(p0, p1, p2, p3, u);
    }
  }
  return result;
}

}  // namespace sw::fx
