// The stack of shown windows: only these are drawn, and only the top one takes input.
#include <algorithm>

#include "engine/ui/interface_engine.h"

namespace sw::ui {
void InterfaceEngine::PushForm(Form& form) {
  modal_stack_.push_back(&form);
  owner_.WindowShown(form.Name());
}

void InterfaceEngine::PopForm() {
  Form* form = modal_stack_.back();
  modal_stack_.pop_back();
  owner_.WindowHidden(form->Name());
}

void InterfaceEngine::ShowModal(std::string_view name) {
  NamedObject* found = FindObject(name);
  InterfaceObject* item = found != nullptr ? found->AsInterfaceObject() : nullptr;
  // Only a window can be shown: another object on the stack would take a window's input.
  Form* form = item != nullptr ? item->AsForm() : nullptr;
  if (form == nullptr ||
      std::find(modal_stack_.begin(), modal_stack_.end(), form) != modal_stack_.end()) {
    return;
  }
  form->SetVisible(true);
  PushForm(*form);
  form->MarkDirty();
  need_redraw_ = true;
}

void InterfaceEngine::HideModal(std::string_view name) {
  const auto place = std::find_if(modal_stack_.begin(), modal_stack_.end(),
                                  [&](const Form* form) { return form->Name() == name; });
  // A window that is not shown closes nothing, not even the windows that are.
  if (place == modal_stack_.end()) return;
  const size_t keep = static_cast<size_t>(place - modal_stack_.begin());
  // Every window that closes uncovers its area, the ones above the named window too.
  core::Rect uncovered;
  while (modal_stack_.size() > keep) {
    Form* form = modal_stack_.back();
    uncovered = core::Union(uncovered, form->Bounds());
    form->SetVisible(false);
    PopForm();
  }
  if (Form* top = TopForm()) {
    top->MarkDirtyArea(uncovered);
  } else {
    dirty_rect_ = core::Union(dirty_rect_, uncovered);
  }
  need_redraw_ = true;
}

void InterfaceEngine::HideTopModal() {
  if (const Form* top = TopForm()) HideModal(top->Name());
}

void InterfaceEngine::HideModalList() {
  if (!modal_stack_.empty()) HideModal(modal_stack_.front()->Name());
}

void InterfaceEngine::ChangeModal(std::string_view hide_form, std::string_view show_form) {
  const bool shown = std::any_of(modal_stack_.begin(), modal_stack_.end(),
                                 [&](const Form* form) { return form->Name() == hide_form; });
  if (!shown) return;
  HideModal(hide_form);
  ShowModal(show_form);
  dirty_rect_ = {0, 0, screen_.width, screen_.height};
  if (Form* top = TopForm()) top->MarkDirty();
  need_redraw_ = true;
}

void InterfaceEngine::ChangeTopModal(std::string_view show_form) {
  if (const Form* top = TopForm()) ChangeModal(top->Name(), show_form);
}

}  // namespace sw::ui
