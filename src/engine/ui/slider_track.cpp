// Where the bar lies on the track, and what the pointer does to it.
#include <algorithm>

#include "engine/ui/graphic_host.h"
#include "engine/ui/slider.h"

namespace sw::ui {

int32_t Slider::Length() const {
  return orientation_ == ui::Orientation::kHorizontal ? Width() : Height();
}

int32_t Slider::Along(int x, int y) const {
  return orientation_ == ui::Orientation::kHorizontal ? x - AbsLeft() : y - AbsTop();
}

int32_t Slider::AlongOf(const Label& button) const {
  return orientation_ == ui::Orientation::kHorizontal ? button.Width() : button.Height();
}

int32_t Slider::BarLength() const {
  const GraphicHost* host = Host();
  // No host or no bar picture gives a bar of length 0.
  if (host == nullptr || bar_picture_.empty()) return 0;
  const Size size = host->PictureSize(bar_picture_);
  return orientation_ == ui::Orientation::kHorizontal ? size.width : size.height;
}

int32_t Slider::TrackStart() const {
  return AlongOf(*up_);
}

int32_t Slider::Travel() const {
  // Length 200, two 16-pixel buttons and a 20-pixel bar leave a travel of 148.
  return std::max(0, Length() - AlongOf(*up_) - AlongOf(*down_) - BarLength());
}

int32_t Slider::BarOffset() const {
  // Min 0, Max 100 and Position 50 over a travel of 148 put the bar at 16 + 148 * 50 / 100 = 90.
  // The 64-bit product keeps wide ranges from overflowing, and an empty or inverted range parks
  // the bar at the track start.
  const int64_t range = int64_t{max_} - min_;
  if (range <= 0) return TrackStart();
  return TrackStart() + static_cast<int32_t>(Travel() * (int64_t{position_} - min_) / range);
}

bool Slider::OnBar(int x, int y) const {
  const int32_t along = Along(x, y) - BarOffset();
  return Contains(x, y) && 0 <= along && along < BarLength();
}

// The nearest position for a bar that far along its travel.
int32_t Slider::PositionAt(int32_t bar_offset) const {
  const int64_t travel = Travel();
  if (travel <= 0) return min_;
  const int64_t range = int64_t{max_} - min_;
  // Clamping makes a drag past either end give Min or Max.
  const int64_t along = std::clamp<int64_t>(bar_offset - TrackStart(), 0, travel);
  // Adding half the travel rounds to the nearest position: offset 90 gives along 74, and (7400 +
  // 74) / 148 = 50.
  return static_cast<int32_t>(min_ + (along * range + travel / 2) / travel);
}

void Slider::MouseDown(int button, uint32_t shift, int x, int y) {
  // Both buttons receive every press before the slider's own checks.
  up_->MouseDown(button, shift, x, y);
  down_->MouseDown(button, shift, x, y);
  if (button != kLeftButton || !Contains(x, y)) return;
  if (up_->Contains(x, y)) {
    SetPosition(position_ - step_);
  } else if (down_->Contains(x, y)) {
    SetPosition(position_ + step_);
  } else if (OnBar(x, y)) {
    dragging_ = true;
    // grab_ keeps the pointer's place on the bar, so the bar does not jump to the pointer while
    // dragged.
    grab_ = Along(x, y) - BarOffset();
  } else {
    // A press on the empty track moves by BigStep towards the pointer.
    SetPosition(position_ + (Along(x, y) < BarOffset() ? -big_step_ : big_step_));
  }
}

void Slider::MouseMove(uint32_t shift, int x, int y) {
  InterfaceObject::MouseMove(shift, x, y);
  up_->MouseMove(shift, x, y);
  down_->MouseMove(shift, x, y);
  // The drag follows only while the held-button bit is set in the shift state.
  if (dragging_ && (shift & kLeftButtonHeld) != 0) {
    SetPosition(PositionAt(Along(x, y) - grab_));
  }
  const bool hover = OnBar(x, y);
  if (hover != bar_hover_) {
    bar_hover_ = hover;
    MarkDirty();
  }
}

void Slider::MouseUp(int button, uint32_t shift, int x, int y) {
  if (button == kLeftButton) dragging_ = false;
  up_->MouseUp(button, shift, x, y);
  down_->MouseUp(button, shift, x, y);
}

}  // namespace sw::ui
