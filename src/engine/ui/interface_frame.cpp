// The engine's share of each frame, and the input the window system hands it between frames.
#include "engine/ui/interface_engine.h"

namespace sw::ui {

// Each input handler gives the event to the top window only and then runs the scripts the event
// queued. With an empty stack the event is dropped and no scripts run. The form may change key
// through the reference.
void InterfaceEngine::KeyDown(int& key, uint32_t shift) {
  if (Form* top = TopForm()) {
    top->KeyDown(key, shift);
    ExecuteScripts();
  }
}

void InterfaceEngine::KeyPress(char16_t& character) {
  if (Form* top = TopForm()) {
    top->KeyPress(character);
    ExecuteScripts();
  }
}

void InterfaceEngine::MouseDown(int button, uint32_t shift, int x, int y) {
  if (Form* top = TopForm()) {
    top->MouseDown(button, shift, x, y);
    ExecuteScripts();
  }
}

void InterfaceEngine::MouseMove(uint32_t shift, int x, int y) {
  if (Form* top = TopForm()) {
    top->MouseMove(shift, x, y);
    ExecuteScripts();
  }
}

void InterfaceEngine::MouseUp(int button, uint32_t shift, int x, int y) {
  if (Form* top = TopForm()) {
    top->MouseUp(button, shift, x, y);
    ExecuteScripts();
  }
}

// handled is left to the form to set and is untouched when no window is shown.
void InterfaceEngine::MouseWheel(uint32_t shift, int delta, core::Point point, bool& handled) {
  if (Form* top = TopForm()) {
    top->MouseWheel(shift, delta, point, handled);
    ExecuteScripts();
  }
}

// Only the top window and its visible direct child forms tick. Windows lower on the stack are
// frozen while a window lies over them.
void InterfaceEngine::Tick() {
  Form* top = TopForm();
  if (top == nullptr || !top->Visible()) return;
  top->Tick();
  for (InterfaceObject* child : top->Children()) {
    Form* form = child->AsForm();
    if (form != nullptr && form->Visible()) form->Tick();
  }
}

void InterfaceEngine::Draw() {
  // The engine's own dirty area is reset at the start of every draw.
  dirty_rect_ = {};
  // Nothing shown costs nothing. Marks that hidden objects keep meanwhile only widen the first
  // repaint of their window, which is marked whole when it is shown.
  if (modal_stack_.empty()) return;
  // Bump maps are redrawn once for each request, on the visible stacked windows only.
  if (need_redraw_) {
    for (Form* form : modal_stack_) {
      if (form->Visible()) form->DrawBumpMaps();
    }
    need_redraw_ = false;
  }
  for (Form* form : modal_stack_) {
    if (!form->Visible()) continue;
    form->Draw();
    // The host gets its hook after each window, bottom first, so it can draw between windows.
    host_.PostFormDraw(form->Name());
  }
  for (const auto& object : Objects()) {
    // Every object is cleared, hidden or not, so stale marks are not reported next frame.
    if (InterfaceObject* item = object->AsInterfaceObject()) item->ClearDirty();
  }
}

namespace {

void AppendDirtyChild(const InterfaceObject& child, std::vector<core::Rect>& rects) {
  // Both the bounds and a differing dirty area are reported, since the dirty area can reach beyond
  // the bounds, as a hint's box does.
  if (!child.Dirty()) return;
  rects.push_back(child.Bounds());
  if (child.DirtyRect() != child.Bounds()) rects.push_back(child.DirtyRect());
}

void AppendDrawn(const InterfaceObject& item, std::vector<DrawnPicture>& pictures) {
  const Size size = item.PictureSize();
  // Nothing is reported without a picture or for an empty picture size.
  if (item.Picture().empty() || size.width < 1 || size.height < 1) return;
  const int left = item.AbsLeft() + item.PictureX();
  const int top = item.AbsTop() + item.PictureY();
  pictures.push_back(
      {{left, top, left + size.width, top + size.height}, item.Picture(), item.PictureAlpha()});
}

void AppendDrawnForm(const Form& form, std::vector<DrawnPicture>& pictures) {
  AppendDrawn(form, pictures);
  for (const InterfaceObject* child : form.Children()) {
    if (!child->Visible()) continue;
    if (const Form* child_form = child->AsForm()) {
      AppendDrawnForm(*child_form, pictures);
    } else {
      AppendDrawn(*child, pictures);
    }
  }
}

}  // namespace

// A dirty window reports its dirty area and bounds and skips its children. Otherwise children are
// checked, and for a clean child form its children as well. Objects nested deeper are not looked
// at.
void InterfaceEngine::GetDirtyRects(std::vector<core::Rect>& rects) const {
  if (!dirty_rect_.Empty()) rects.push_back(dirty_rect_);
  for (const Form* form : modal_stack_) {
    if (form->Dirty()) {
      rects.push_back(form->DirtyRect());
      rects.push_back(form->Bounds());
      continue;
    }
    for (const InterfaceObject* child : form->Children()) {
      AppendDirtyChild(*child, rects);
      const Form* child_form = child->AsForm();
      if (child_form != nullptr && !child_form->Dirty()) {
        for (const InterfaceObject* grandchild : child_form->Children()) {
          AppendDirtyChild(*grandchild, rects);
        }
      }
    }
  }
}

// Invisible windows and invisible children are skipped. Child forms are walked recursively, so
// nested pictures come after their form's own.
void InterfaceEngine::GetDrawnPictures(std::vector<DrawnPicture>& pictures) const {
  for (const Form* form : modal_stack_) {
    if (form->Visible()) AppendDrawnForm(*form, pictures);
  }
}

}  // namespace sw::ui
