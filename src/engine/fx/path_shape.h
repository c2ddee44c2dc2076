// The geometry of motion paths: the points a script lists become segments whose joints are
// shaped into smooth curves, measured and timed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fx/vector3.h"

namespace sw::fx {

enum class SegmentKind : uint8_t { Linear = 0, Bezier = 1 };

struct PathSegment {
  uint32_t duration = 0;  // ms
  float length = 0.0f;
  SegmentKind kind = SegmentKind::Linear;
  // Start, first control, second control, end; a linear segment uses p0 and p3 only.
  Vector3 p0, p1, p2, p3;
};

// What a script's "Set" statements give the points that follow them.
struct PathSettings {
  float timing = 1.0f;        // seconds per segment; below 0, a speed in path units per ms, negated
  float first_angle = 0.0f;   // degrees, turns the handle coming into the point
  float second_angle = 0.0f;  // degrees, turns the handle leaving the point
  float first_correction = 1.0f;
  float second_correction = 1.0f;
  SegmentKind path_mode = SegmentKind::Bezier;  // kind of the segment that starts at the point
};

struct PathPoint {
  Vector3 position;
  PathSettings settings;
};

// Rebuilds segments first..last (inclusive) from the points: segment i runs from point i to
// point i + 1. `segments` has one element less than `points`.
void ShapeSegments(const std::vector<PathPoint>& points, std::vector<PathSegment>& segments,
                   size_t first, size_t last);

// Arc length by halving until each piece's control polygon is as long as its chord.
double BezierLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);

}  // namespace sw::fx
