// A bar filled by copies of a step picture, as many as the position's share of the range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/interface_object.h"

namespace sw::ui {

class ProgressBar : public InterfaceObject {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  const std::string& BarPicture() const { return bar_picture_; }
  void SetBarPicture(std::string_view picture);
  int32_t BarShiftLeft() const { return bar_shift_left_; }
  void SetBarShiftLeft(int32_t shift);
  int32_t BarShiftTop() const { return bar_shift_top_; }
  void SetBarShiftTop(int32_t shift);
  int32_t Min() const { return min_; }
  void SetMin(int32_t min);
  int32_t Max() const { return max_; }
  void SetMax(int32_t max);
  // Kept as given, so that a file may set it before the range; the steps drawn keep to it.
  int32_t Position() const { return position_; }
  void SetPosition(int32_t position);
  int32_t StepWidth() const { return step_width_; }
  void SetStepWidth(int32_t width);

  // The copies of the step picture the bar shows now.
  int64_t StepCount() const;

  void AppendPictureList(std::vector<std::string>& names) const override;
  void Draw() override;

 private:
  std::string bar_picture_;
  int32_t bar_shift_left_ = 0;
  int32_t bar_shift_top_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t position_ = 0;
  int32_t step_width_ = 0;
};

}  // namespace sw::ui
