// A page of a group: showing one tab form hides the other pages of its group in the same
// parent.
#pragma once

#include "engine/ui/form.h"

namespace sw::ui {

class TabForm : public Form {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t TabGroup() const { return tab_group_; }
  void SetTabGroup(int32_t group) { tab_group_ = group; }
  void SetVisible(bool visible) override;

 private:
  int32_t tab_group_ = 0;
};

}  // namespace sw::ui
