/*
 * Runs the engine's whole-object-set work: teardown, the info text, the picture list, the
 * screen-size refresh and deletion. DeleteObject removes an object with its whole branch, leaves
 * first. ForgetObject unlinks an object from the window stack, telling the owner, and from its
 * parent form's child list. Clear pops every shown window before emptying scripts, modification
 * records and objects. ShownBounds reports where an object is only when its whole chain is visible
 * and its window is on the stack.
 */
#include "engine/ui/interface_engine.h"

#include <algorithm>
#include <unordered_set>

namespace sw::ui {

InterfaceEngine::InterfaceEngine(GraphicHost& host, InterfaceOwner& owner)
    : host_(host), owner_(owner) {}

InterfaceEngine::~InterfaceEngine() {
  // The owner may be gone already; nobody is told of the windows that vanish with the engine.
  modal_stack_.clear();
  // The stack is emptied without PopForm so no window-hidden notice goes to the owner.
  NamedEngine::Clear();
}

std::string InterfaceEngine::GetInfo() const {
  std::string info = "KepInterfaceInfo:";
  for (const std::string_view line :
       {std::string_view(file_version_), std::string_view("KepInterfaceEngine: V3.08 (23.12.05)"),
        std::string_view("KepInterfaceClasses: V3.12 (27.09.05)")}) {
    info += "\r\n\t\t";
    info += line;
  }
  return info;
}

std::vector<std::string> InterfaceEngine::GetPictureList() const {
  std::vector<std::string> all;
  // Only forms are asked; each appends the pictures of itself and its objects.
  for (const auto& object : Objects()) {
    const InterfaceObject* item = object->AsInterfaceObject();
    if (item != nullptr && item->AsForm() != nullptr) item->AppendPictureList(all);
  }
  std::vector<std::string> once;
  std::unordered_set<std::string> seen;
  for (std::string& name : all) {
    // Keeps the first occurrence of each name, moving the string out of the full list: a, b, a, c
    // gives a, b, c.
    if (seen.insert(name).second) once.push_back(std::move(name));
  }
  return once;
}

void InterfaceEngine::UpdateScreenSize() {
  const Size size = host_.ScreenSize();
  // An unchanged size refreshes nothing.
  if (size == screen_) return;
  screen_ = size;
  for (const auto& object : Objects()) {
    // The class is compared by identity, so only objects whose class is exactly Form are
    // refreshed.
    if (&object->Class() == &Form::StaticClass()) object->AsInterfaceObject()->Refresh();
  }
}

void InterfaceEngine::RefreshAll() {
  for (const auto& object : Objects()) {
    if (InterfaceObject* item = object->AsInterfaceObject()) item->Refresh();
  }
}

void InterfaceEngine::DeleteObject(std::string_view name) {
  NamedObject* doomed = FindObject(name);
  if (doomed == nullptr) return;
  // The whole branch goes: a child left behind would name a parent that no longer exists.
  std::vector<NamedObject*> branch{doomed};
  // Indexed rather than iterated because the list grows while it is walked. The find check keeps
  // an object from being added twice.
  for (size_t i = 0; i < branch.size(); ++i) {
    for (const auto& object : Objects()) {
      if (object->Parent() == branch[i] &&
          std::find(branch.begin(), branch.end(), object.get()) == branch.end()) {
        branch.push_back(object.get());
      }
    }
  }
  // Reverse order deletes descendants before their ancestors. The position is looked up again each
  // time because every deletion shifts the indices.
  for (auto it = branch.rbegin(); it != branch.rend(); ++it) {
    const auto& objects = Objects();
    const auto place = std::find_if(objects.begin(), objects.end(),
                                    [&](const auto& object) { return object.get() == *it; });
    DeleteObjectAt(static_cast<int>(place - objects.begin()));
  }
}

void InterfaceEngine::ForgetObject(NamedObject& object) {
  InterfaceObject* item = object.AsInterfaceObject();
  if (item == nullptr) return;
  if (Form* form = item->AsForm()) {
    const auto place = std::find(modal_stack_.begin(), modal_stack_.end(), form);
    if (place != modal_stack_.end()) {
      modal_stack_.erase(place);
      // The owner is told only when the form was actually on the stack.
      owner_.WindowHidden(form->Name());
    }
  }
  if (InterfaceObject* parent = item->ParentObject()) {
    // The parent form must not keep a pointer to an object that is going away.
    if (Form* form = parent->AsForm()) form->RemoveChild(*item);
  }
}

void InterfaceEngine::Clear() {
  while (!modal_stack_.empty()) PopForm();
  scripts_.Clear();
  mod_props_.clear();
  NamedEngine::Clear();
}

std::optional<core::Rect> InterfaceEngine::ShownBounds(std::string_view name) const {
  const NamedObject* found = FindObject(name);
  const InterfaceObject* item = found != nullptr ? found->AsInterfaceObject() : nullptr;
  if (item == nullptr) return std::nullopt;
  const InterfaceObject* window = item;
  // Walks up to the topmost ancestor, which ends in window. Any invisible object on the way means
  // nothing is shown.
  for (const InterfaceObject* at = item; at != nullptr; at = at->ParentObject()) {
    if (!at->Visible()) return std::nullopt;
    window = at;
  }
  const Form* form = window->AsForm();
  // The topmost ancestor must be a form that is on the stack.
  if (form == nullptr ||
      std::find(modal_stack_.begin(), modal_stack_.end(), form) == modal_stack_.end()) {
    return std::nullopt;
  }
  return item->Bounds();
}

}  // namespace sw::ui
