// An element that takes keyboard focus and has a place in its form's tab order.
#pragma once

#include "engine/ui/interface_object.h"

namespace sw::ui {

class FocusedObject : public InterfaceObject {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  FocusedObject* AsFocused() override { return this; }

  bool Focused() const { return focused_; }
  virtual void SetFocused(bool focused);
  int32_t TabOrder() const { return tab_order_; }
  // While a file is read the value is kept as given; later it moves the object in its form's
  // tab list.
  void SetTabOrder(int32_t tab_order);
  // The form renumbers its tab list without moving anything.
  void StoreTabOrder(int32_t tab_order) { tab_order_ = tab_order; }
  bool MouseDownInside() const { return mouse_down_inside_; }

  void MouseDown(int button, uint32_t shift, int x, int y) override;

 private:
  Form* ParentForm() const;

  bool focused_ = false;
  int32_t tab_order_ = 0;
  bool mouse_down_inside_ = false;
};

}  // namespace sw::ui
