/*
 * Registers the radio button as a check box class with two integer properties, and keeps at most
 * one ticked button per group. Ticking a button first unticks every other button of exactly this
 * class on the same form that has the same group number. A click only ever ticks, and then raises
 * the mouse-up event; while ticked, the text is drawn in the checked colour.
 */
#include "engine/ui/radio_button.h"

#include "engine/ui/form.h"

namespace sw::ui {

const ClassInfo& RadioButton::StaticClass() {
  using R = RadioButton;
  static const PropertyTable properties(
      &CheckBox::StaticClass().properties,
      {
          IntegerProperty<R>("CheckedColor", &R::CheckedColor, &R::SetCheckedColor),
          IntegerProperty<R>("RadioGroup", &R::RadioGroup, &R::SetRadioGroup),
      });
  static const ClassInfo info{"TKepRadioButton", &CheckBox::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new RadioButton); }};
  return info;
}

void RadioButton::SetCheckedColor(int32_t color) {
  checked_color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

void RadioButton::SetChecked(bool checked) {
  if (checked) UncheckGroup();
  CheckBox::SetChecked(checked);
}

// Only buttons of exactly this class form groups: a class derived from it keeps its own.
void RadioButton::UncheckGroup() {
  InterfaceObject* parent = ParentObject();
  const Form* form = parent != nullptr ? parent->AsForm() : nullptr;
  // A button that is not directly on a form has no group to untick.
  if (form == nullptr) return;
  for (InterfaceObject* child : form->Children()) {
    if (child == this || &child->Class() != &StaticClass()) continue;
    auto& other = static_cast<RadioButton&>(*child);
    // The base setter is called so that the other button does not run the group unticking again.
    if (other.radio_group_ == radio_group_ && other.Checked()) other.CheckBox::SetChecked(false);
  }
}

void RadioButton::Click() {
  if (Checked()) return;
  SetChecked(true);
  RaiseEvent(UiEvent::kMouseUp);
}

uint32_t RadioButton::TextColour() const {
  return Checked() ? checked_color_ : CheckBox::TextColour();
}

}  // namespace sw::ui
