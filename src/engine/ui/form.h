// A window: it holds the objects that name it as their parent, draws them over its own picture,
// passes them the input, keeps their tab order and can be dragged by a strip along its top.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/interface_object.h"

namespace sw::ui {

class FocusedObject;

class Form : public InterfaceObject {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  Form* AsForm() override { return this; }
  const Form* AsForm() const override { return this; }

  // "x1;y1;x2;y2;", relative to the form's screen position.
  std::string HeadLine() const;
  void SetHeadLine(std::string_view text);

  const std::vector<InterfaceObject*>& Children() const { return children_; }
  // The interface objects whose parent is this form, in engine order.
  void BuildChildList();
  void RemoveChild(const InterfaceObject& child);
  // The focusable children placed by their tab orders; a gap in the orders leaves a hole.
  void BuildTabList();
  const std::vector<FocusedObject*>& TabList() const { return tab_list_; }
  void MoveInTabList(FocusedObject& object, int32_t tab_order);
  // A child was clicked: the focus leaves the one that had it.
  void TakeFocus(FocusedObject& object);
  void FocusNext();
  void FocusPrev();

  void SetName(std::string_view name) override;
  void UpdateAbsolutePosition() override;
  void AppendPictureList(std::vector<std::string>& names) const override;
  void Draw() override;
  // Steps the animated children; child forms tick on their own.
  void Tick();
  void DrawBumpMaps();

  void KeyDown(int& key, uint32_t shift) override;
  void KeyPress(char16_t& character) override;
  void KeyUp(int& key, uint32_t shift) override;
  void MouseDown(int button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(int button, uint32_t shift, int x, int y) override;
  void MouseWheel(uint32_t shift, int delta, core::Point point, bool& handled) override;

 private:
  int FocusedIndex() const;
  void MoveFocus(int step);

  std::array<int32_t, 4> head_line_{};  // x1, y1, x2, y2
  std::vector<InterfaceObject*> children_;
  std::vector<FocusedObject*> tab_list_;
  bool dragging_ = false;
  core::Point drag_start_;
  core::Point form_start_;  // Left and Top when the drag began
};

}  // namespace sw::ui
