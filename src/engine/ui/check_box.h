// A label with a box beside its text that a click ticks and unticks. The box is the picture
// while unticked and the mouse-down picture while ticked.
#pragma once

#include <array>
#include <string_view>

#include "engine/ui/label.h"

namespace sw::ui {

enum class BoxPlace { kLeft, kRight };
inline constexpr std::array<std::string_view, 2> kBoxPlaceNames = {"bpLeft", "bpRight"};

class CheckBox : public Label {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  bool Checked() const { return checked_; }
  virtual void SetChecked(bool checked);
  ui::BoxPlace BoxPlace() const { return box_place_; }
  void SetBoxPlace(ui::BoxPlace place);

  void Draw() override;
  void MouseDown(int button, uint32_t shift, int x, int y) override;
  void MouseUp(int button, uint32_t shift, int x, int y) override;

 protected:
  int32_t TextAreaWidth() const override;
  // A release over the pressed box.
  virtual void Click();
  virtual uint32_t TextColour() const;

 private:
  int32_t BoxWidth() const;

  bool checked_ = false;
  ui::BoxPlace box_place_ = ui::BoxPlace::kLeft;
};

}  // namespace sw::ui
