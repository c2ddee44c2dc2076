/*
 * The base for elements that take focus and have a place in the tab order. It has no create
 * function, so a file cannot make one by name. The parent form is found through the parent's form
 * cast. Tab order is stored raw while a file is read and otherwise handed to the form, and a press
 * inside hands focus over through the form.
 */
#include "engine/ui/focused_object.h"

#include "engine/ui/form.h"
#include "engine/ui/interface_engine.h"

namespace sw::ui {

const ClassInfo& FocusedObject::StaticClass() {
  using O = FocusedObject;
  static const PropertyTable properties(
      &InterfaceObject::StaticClass().properties,
      {
          BooleanProperty<O>("Focused", &O::Focused, &O::SetFocused),
          IntegerProperty<O>("TabOrder", &O::TabOrder, &O::SetTabOrder),
      });
  static const ClassInfo info{"TKepFocusedObject", &InterfaceObject::StaticClass(), properties,
                              nullptr};
  return info;
}

Form* FocusedObject::ParentForm() const {
  InterfaceObject* parent = ParentObject();
  // A parent that is not a form, or no parent, gives null.
  return parent != nullptr ? parent->AsForm() : nullptr;
}

void FocusedObject::SetFocused(bool focused) {
  focused_ = focused;
  MarkDirty();
}

void FocusedObject::SetTabOrder(int32_t tab_order) {
  const InterfaceEngine* engine = UiEngine();
  Form* form = ParentForm();
  // While a file is read, or with no engine or no form, the value is stored as given; otherwise
  // the form moves the object and sets the number.
  if (engine == nullptr || engine->ReadingFile() || form == nullptr) {
    tab_order_ = tab_order;
    return;
  }
  form->MoveInTabList(*this, tab_order);
}

void FocusedObject::MouseDown(int, uint32_t, int x, int y) {
  // Recorded for any button; a press outside leaves focus where it is.
  mouse_down_inside_ = Contains(x, y);
  if (!mouse_down_inside_) return;
  Form* form = ParentForm();
  // The form hears of the new focus before this object marks itself focused.
  if (form != nullptr) form->TakeFocus(*this);
  SetFocused(true);
}

}  // namespace sw::ui
