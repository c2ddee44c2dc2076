// A motion path: linear and Bezier segments one after another, built from a path script.
#pragma once

#include <string_view>
#include <vector>

#include "engine/fx/morph_func.h"
#include "engine/fx/path_shape.h"

namespace sw::fx {

// What the value is after the path's end.
enum class PathEnding : uint8_t { Stop = 0, Loop = 1, ReverseStop = 2, Reverse = 3 };

class PiecewiseFunc final : public MorphFunc {
 public:
  static constexpr const char* kClassName = "TKepPiecewiseFunc";
  PiecewiseFunc() : MorphFunc(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<PiecewiseFunc>(); }
  bool Assign(const BaseObject* source) override;

  // Runs a path script ("Set Linear; Set Timing 0.3; Path (0,0) (10,0); Ending Stop;").
  void SetScript(std::string_view script);
  // Replaces the path when there are at least two points.
  void SetPoints(std::vector<PathPoint> points);

  const std::vector<PathSegment>& Segments() const { return segments_; }
  uint32_t TotalDuration() const { return total_duration_; }
  float TotalLength() const { return total_length_; }

  PathEnding ending_mode = PathEnding::Stop;
  Vector3 ending_vector;
  // The settings scripts start from; each script leaves its own here.
  PathSettings script_settings;

  // A name with a number in square brackets ("Path[2]") addresses that point of the path.
  int GetParamIdx(std::string_view name) const override;
  // Point n (from 1) moves; the segments around it are reshaped, measured and timed again.
  void SetParam(int index, const Vector3& value) override;
  Vector3 GetValue(uint32_t t, bool derivative) const override;

 private:
  void RunStatement(std::string_view statement);
  void RunSet(std::string_view argument);
  void RunPath(std::string_view argument);
  void RunEnding(std::string_view argument);
  void UpdateTotals();

  std::vector<PathPoint> points_;  // kept so that a moved point can reshape its neighbours
  std::vector<PathSegment> segments_;
  uint32_t total_duration_ = 0;
  float total_length_ = 0.0f;
};

}  // namespace sw::fx
