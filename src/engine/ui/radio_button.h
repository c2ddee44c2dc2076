// A check box of a group: ticking one unticks the others of its group in the same window, and
// a click never unticks it.
#pragma once

#include "engine/ui/check_box.h"

namespace sw::ui {

class RadioButton : public CheckBox {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t CheckedColor() const { return static_cast<int32_t>(checked_color_); }
  void SetCheckedColor(int32_t color);
  int32_t RadioGroup() const { return radio_group_; }
  void SetRadioGroup(int32_t group) { radio_group_ = group; }

  void SetChecked(bool checked) override;

 protected:
  void Click() override;
  uint32_t TextColour() const override;

 private:
  void UncheckGroup();

  uint32_t checked_color_ = 0;
  int32_t radio_group_ = 0;
};

}  // namespace sw::ui
