/*
 * Draws the bar's own picture, then a row of step pictures starting at the left shift, each one
 * step width right of the last. Every setter only stores its value and marks the bar dirty.
 * StepCount works the number of steps out again at each draw.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/interface_engine.h"

namespace sw::ui {

const ClassInfo& ProgressBar::StaticClass() {
  using O = ProgressBar;
  // These seven properties are added to the base properties.
  static const PropertyTable properties(
      &InterfaceObject::StaticClass().properties,
      {
          StringProperty<O>("BarPicture", &O::BarPicture, &O::SetBarPicture),
          IntegerProperty<O>("BarShiftLeft", &O::BarShiftLeft, &O::SetBarShiftLeft),
          IntegerProperty<O>("BarShiftTop", &O::BarShiftTop, &O::SetBarShiftTop),
          IntegerProperty<O>("Min", &O::Min, &O::SetMin),
          IntegerProperty<O>("Max", &O::Max, &O::SetMax),
          IntegerProperty<O>("Position", &O::Position, &O::SetPosition),
          IntegerProperty<O>("StepWidth", &O::StepWidth, &O::SetStepWidth),
      });
  static const ClassInfo info{"TKepProgressBar", &InterfaceObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new ProgressBar); }};
  return info;
}

void ProgressBar::SetBarPicture(std::string_view picture) {
  bar_picture_ = picture;
  MarkDirty();
}

void ProgressBar::SetBarShiftLeft(int32_t shift) {
  bar_shift_left_ = shift;
  MarkDirty();
}

void ProgressBar::SetBarShiftTop(int32_t shift) {
  bar_shift_top_ = shift;
  MarkDirty();
}

void ProgressBar::SetMin(int32_t min) {
  min_ = min;
  MarkDirty();
}

void ProgressBar::SetMax(int32_t max) {
  max_ = max;
  MarkDirty();
}

void ProgressBar::SetPosition(int32_t position) {
  position_ = position;
  MarkDirty();
}

void ProgressBar::SetStepWidth(int32_t width) {
  step_width_ = width;
  MarkDirty();
}

int64_t ProgressBar::StepCount() const {
  // A zero step width or an empty range shows no steps and avoids a division by zero.
  if (step_width_ == 0 || max_ == min_) return 0;
  // 64 bits: the differences of two 32-bit values do not fit in 32.
  const double share =
      static_cast<double>(int64_t{position_} - min_) / static_cast<double>(int64_t{max_} - min_);
  const double room = static_cast<double>(int64_t{Width()} - 2 * int64_t{bar_shift_left_});
  // Halves round to even, as the game always drew them. A position beyond either end of the
  // range shows as that end: no fewer steps than none, no more than fit.
  const double steps = std::nearbyint(room / step_width_ * share);
  // Only whole steps fit. For example, room 100 with step width 40 fits 2, and at the end of the
  // range 2.5 rounds to 2.
  const double fits = std::floor(room / step_width_);
  return static_cast<int64_t>(std::clamp(steps, 0.0, std::max(fits, 0.0)));
}

void ProgressBar::AppendPictureList(std::vector<std::string>& names) const {
  InterfaceObject::AppendPictureList(names);
  if (!bar_picture_.empty()) names.push_back(bar_picture_);
}

void ProgressBar::Draw() {
  InterfaceObject::Draw();
  GraphicHost* host = Host();
  if (host == nullptr || bar_picture_.empty()) return;
  const int64_t steps = StepCount();
  for (int64_t k = 0; k < steps; ++k) {
    // The step's x is summed in 64 bits and only then narrowed to int.
    host->Draw(bar_picture_, BumpMapPicture(), Blending(),
               static_cast<int>(AbsLeft() + bar_shift_left_ + k * step_width_),
               AbsTop() + bar_shift_top_, PictureAlpha());
  }
}

}  // namespace sw::ui
