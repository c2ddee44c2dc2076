// A track with a bar that marks a position between Min and Max, and a step button at each end.
// Along the orientation the up button lies at the start (left or top) and steps towards Min,
// the down button at the end steps towards Max, and the bar moves between them. A slider may
// drive a grid: the grid follows its position and lends it its number of rows.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/label.h"

namespace sw::ui {

class Grid;

enum class Orientation { kHorizontal, kVertical };
inline constexpr std::array<std::string_view, 2> kOrientationNames = {"trHorizontal", "trVertical"};
enum class SliderButton { kUp, kDown };

class Slider : public InterfaceObject {
 public:
  Slider();
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  const std::string& LinkedObjectName() const { return linked_name_; }
  // Links when an object of that name exists; Max then follows its rows, when it tells them.
  // The linked grid's rows set the range and its cursor the position.
  void FollowGrid(const Grid& grid);
  void SetLinkedObjectName(std::string_view name);
  const std::string& BarPicture() const { return bar_picture_; }
  void SetBarPicture(std::string_view picture);
  const std::string& MouseOverBarPicture() const { return mouse_over_bar_picture_; }
  void SetMouseOverBarPicture(std::string_view picture);
  int32_t BarShiftLeft() const { return bar_shift_left_; }
  void SetBarShiftLeft(int32_t shift);
  int32_t BarShiftTop() const { return bar_shift_top_; }
  void SetBarShiftTop(int32_t shift);
  int32_t Max() const { return max_; }
  void SetMax(int32_t max);
  int32_t Min() const { return min_; }
  void SetMin(int32_t min);
  int32_t Position() const { return position_; }
  // Kept within Min..Max; a change runs OnChange and moves the linked grid.
  void SetPosition(int32_t position);
  int32_t Step() const { return step_; }
  void SetStep(int32_t step) { step_ = step; }
  int32_t BigStep() const { return big_step_; }
  void SetBigStep(int32_t step) { big_step_ = step; }
  ui::Orientation Orientation() const { return orientation_; }
  void SetOrientation(ui::Orientation orientation);
  const std::string& ButtonsSound() const { return buttons_sound_; }
  void SetButtonsSound(std::string_view sound);
  const std::string& OnChange() const { return on_change_; }
  void SetOnChange(std::string_view script) { on_change_ = script; }

  const Label& Button(SliderButton which) const { return *ButtonLabel(which); }
  // A picture of a button through the label's own setter; the buttons are placed anew.
  void SetButtonPicture(SliderButton which, void (Label::*set)(std::string_view),
                        std::string_view picture);

  void SetWidth(int32_t width) override;
  void SetHeight(int32_t height) override;
  void UpdateAbsolutePosition() override;
  void AppendPictureList(std::vector<std::string>& names) const override;
  void Draw() override;
  void MouseDown(int button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(int button, uint32_t shift, int x, int y) override;

 private:
  Label* ButtonLabel(SliderButton which) const {
    return which == SliderButton::kUp ? up_.get() : down_.get();
  }
  Grid* LinkedGrid() const;
  int32_t Length() const;
  // The pointer's distance from the slider's start along the orientation.
  int32_t Along(int x, int y) const;
  int32_t AlongOf(const Label& button) const;
  int32_t BarLength() const;
  int32_t TrackStart() const;
  // How far the bar can travel between the buttons.
  int32_t Travel() const;
  int32_t BarOffset() const;
  bool OnBar(int x, int y) const;
  int32_t PositionAt(int32_t bar_offset) const;
  void PlaceButtons();

  std::string linked_name_;
  std::string bar_picture_;
  std::string mouse_over_bar_picture_;
  int32_t bar_shift_left_ = 0;
  int32_t bar_shift_top_ = 0;
  int32_t max_ = 100;
  int32_t min_ = 0;
  int32_t position_ = 0;
  int32_t step_ = 1;
  int32_t big_step_ = 10;
  ui::Orientation orientation_ = ui::Orientation::kHorizontal;
  std::string buttons_sound_;
  std::string on_change_;

  // The slider's own: the engine neither holds nor names them.
  std::unique_ptr<Label> up_;
  std::unique_ptr<Label> down_;
  bool bar_hover_ = false;
  bool dragging_ = false;
  int32_t grab_ = 0;  // where along the bar the pointer took it
};

}  // namespace sw::ui
