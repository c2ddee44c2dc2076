/*
 * Keeps a form's non-owning lists of its child objects and of its focusable ones by tab order, and
 * relays drawing, ticking and input from the form to them. BuildChildList fills the child list
 * from the engine's objects, and BuildTabList reads that list, so it runs afterwards; RemoveChild
 * takes a child out of both lists. Focus moves along the tab list, stepping over its holes, and
 * the Tab key is taken by the form itself. A left press inside the head-line strip starts a drag,
 * which MouseMove follows while the button is held and MouseUp ends.
 */
#include "engine/ui/form.h"

#include <algorithm>

#include "engine/ui/focused_object.h"
#include "engine/ui/graphic_host.h"
#include "engine/ui/interface_engine.h"

namespace sw::ui {
namespace {

// A tab order this far out is a fault of the file, not a place in a window.
constexpr int32_t kTabOrderLimit = 4096;

// The four numbers of a drag strip read from "x1;y1;x2;y2;": each one ended by ";", a missing
// one keeping its value in `values`, text after the fourth ignored.
std::array<int32_t, 4> ParseHeadLine(std::string_view text, std::array<int32_t, 4> values) {
  // For example, "10;;30;" over {1, 2, 3, 4} gives {10, 2, 30, 4}: the empty second number keeps
  // 2, and the fourth has no ";" after it, so the loop stops and 4 stays.
  size_t start = 0;
  for (int32_t& value : values) {
    const size_t end = text.find(';', start);
    if (end == std::string_view::npos) break;
    const std::string_view number = text.substr(start, end - start);
    if (!number.empty()) value = ParseCoordinate(number);
    start = end + 1;
  }
  return values;
}

}  // namespace

const ClassInfo& Form::StaticClass() {
  // The third lambda parses into a throwaway array and drops the result, so the text goes through
  // the same parse as the setter without touching any form.
  static const PropertyTable properties(
      &InterfaceObject::StaticClass().properties,
      {
          Property{"HeadLine",
                   [](const NamedObject& o) { return static_cast<const Form&>(o).HeadLine(); },
                   [](NamedObject& o, std::string_view text) {
                     static_cast<Form&>(o).SetHeadLine(text);
                   },
                   [](std::string_view text) { ParseHeadLine(text, {}); }},
      });
  // Ties the class name to the parent class's info, to the property table and to a factory that
  // makes an empty form.
  static const ClassInfo info{"TKepForm", &InterfaceObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new Form); }};
  return info;
}

std::string Form::HeadLine() const {
  std::string text;
  // Every value is followed by ";", so {0, 0, 200, 20} gives "0;0;200;20;", the form that
  // SetHeadLine reads back.
  for (const int32_t value : head_line_) text += std::to_string(value) + ";";
  return text;
}

void Form::SetHeadLine(std::string_view text) {
  // The current values go in as defaults, so numbers missing from the text leave those edges of
  // the strip unchanged.
  head_line_ = ParseHeadLine(text, head_line_);
}

void Form::BuildChildList() {
  children_.clear();
  // Every engine object is checked, so the children keep the engine's order; the pointers do not
  // own them.
  for (const auto& object : Engine()->Objects()) {
    InterfaceObject* child = object->AsInterfaceObject();
    if (child != nullptr && child->Parent() == this) children_.push_back(child);
  }
}

void Form::RemoveChild(const InterfaceObject& child) {
  std::erase(children_, &child);
  for (FocusedObject*& entry : tab_list_) {
    // The entry is set to null rather than erased, so the other entries keep their indexes, which
    // are their tab orders.
    if (entry == &child) entry = nullptr;
  }
}

void Form::BuildTabList() {
  tab_list_.clear();
  for (InterfaceObject* child : children_) {
    FocusedObject* focusable = child->AsFocused();
    if (focusable == nullptr) continue;
    const int32_t order = focusable->TabOrder();
    // Negative or too-large orders leave the child out of the list; when two children have the
    // same order, the later one in the child list takes the slot.
    if (order < 0 || order >= kTabOrderLimit) continue;
    // Growing fills the new slots with null: orders 0 and 2 give [a, null, b].
    if (static_cast<size_t>(order) >= tab_list_.size()) tab_list_.resize(order + 1, nullptr);
    tab_list_[static_cast<size_t>(order)] = focusable;
  }
}

void Form::MoveInTabList(FocusedObject& object, int32_t tab_order) {
  auto place = std::find(tab_list_.begin(), tab_list_.end(), &object);
  if (place == tab_list_.end()) {
    // An object not yet in the list is first added at the end, so the move below handles both
    // cases the same way.
    tab_list_.push_back(&object);
    place = tab_list_.end() - 1;
  }
  const int32_t current = static_cast<int32_t>(place - tab_list_.begin());
  // The target is clamped into the list: with three entries, an order of -5 becomes 0 and an order
  // of 9 becomes 2.
  const int32_t target = std::clamp(tab_order, 0, static_cast<int32_t>(tab_list_.size()) - 1);
  if (target != current) {
    // Erasing and inserting shifts the entries in between, holes included: moving c to 0 in [a, b,
    // c] gives [c, a, b].
    tab_list_.erase(place);
    tab_list_.insert(tab_list_.begin() + target, &object);
  }
  // Each listed object then stores its index as its tab order, so the stored orders match the list
  // again.
  for (size_t i = 0; i < tab_list_.size(); ++i) {
    if (tab_list_[i] != nullptr) tab_list_[i]->StoreTabOrder(static_cast<int32_t>(i));
  }
}

void Form::TakeFocus(FocusedObject& object) {
  // With a single entry there is no other object to take the focus from.
  if (tab_list_.size() == 1) return;
  for (FocusedObject* entry : tab_list_) {
    // Only the first other focused entry found is cleared before returning.
    if (entry != nullptr && entry != &object && entry->Focused()) {
      entry->SetFocused(false);
      return;
    }
  }
}

int Form::FocusedIndex() const {
  for (size_t i = 0; i < tab_list_.size(); ++i) {
    if (tab_list_[i] != nullptr && tab_list_[i]->Focused()) return static_cast<int>(i);
  }
  // With nothing focused, slot 0 counts as the current one, so FocusNext then lands on slot 1, not
  // on slot 0.
  return 0;
}

void Form::MoveFocus(int step) {
  const int count = static_cast<int>(tab_list_.size());
  if (count == 0) return;
  const int current = FocusedIndex();
  // Holes left by gaps in the tab orders are stepped over.
  int next = current;
  do {
    // Adding count keeps the sum non-negative for a step of -1: from slot 0 in a list of 4 it
    // gives 3.
    next = (next + step + count) % count;
  } while (tab_list_[static_cast<size_t>(next)] == nullptr && next != current);
  // Coming back to the start means there is no other entry to move to.
  if (next == current) return;
  // The new entry gains focus before the old one loses it; a null current slot, which is possible
  // when nothing was focused, is skipped.
  tab_list_[static_cast<size_t>(next)]->SetFocused(true);
  if (FocusedObject* old = tab_list_[static_cast<size_t>(current)]) old->SetFocused(false);
}

void Form::FocusNext() {
  MoveFocus(1);
}
void Form::FocusPrev() {
  MoveFocus(-1);
}

void Form::SetName(std::string_view name) {
  InterfaceObject::SetName(name);
  // The children hold their parent's name, so a renamed form passes the new name on to them.
  for (InterfaceObject* child : children_) child->SetParentName(Name());
}

void Form::UpdateAbsolutePosition() {
  InterfaceObject::UpdateAbsolutePosition();
  // The children's absolute positions depend on the form's, so each child is refreshed after the
  // form.
  for (InterfaceObject* child : children_) child->Refresh();
}

void Form::AppendPictureList(std::vector<std::string>& names) const {
  InterfaceObject::AppendPictureList(names);
  for (const InterfaceObject* child : children_) child->AppendPictureList(names);
}

void Form::Draw() {
  // The form's own picture goes first, so its children are drawn over it; hidden children are
  // skipped.
  InterfaceObject::Draw();
  for (InterfaceObject* child : children_) {
    if (child->Visible()) child->Draw();
  }
}

void Form::Tick() {
  for (InterfaceObject* child : children_) {
    if (child->AsForm() == nullptr) child->Animate();
  }
}

void Form::DrawBumpMaps() {
  GraphicHost* host = Host();
  if (host == nullptr) return;
  // The form's bump map goes in before those of its visible children.
  host->DrawBumpMap(Picture(), CurrentBumpMap(), AbsLeft(), AbsTop());
  for (const InterfaceObject* child : children_) {
    if (child->Visible()) {
      host->DrawBumpMap(child->Picture(), child->CurrentBumpMap(), child->AbsLeft(),
                        child->AbsTop());
    }
  }
}

void Form::KeyDown(int& key, uint32_t shift) {
  // Tab moves the focus forwards and Shift+Tab backwards along the tab list, and no child gets the
  // key.
  if (key == kTabKey) {
    (shift & kShiftKey) != 0 ? FocusPrev() : FocusNext();
    return;
  }
  for (InterfaceObject* child : children_) {
    // Every child form gets the key in turn; the first focused plain child gets it and ends the
    // loop, so children after it, forms included, see nothing.
    if (child->AsForm() != nullptr) {
      child->KeyDown(key, shift);
    } else if (FocusedObject* focusable = child->AsFocused(); focusable && focusable->Focused()) {
      focusable->KeyDown(key, shift);
      return;
    }
  }
}

void Form::KeyPress(char16_t& character) {
  // Key presses and releases go to every child, whether visible or focused or not.
  for (InterfaceObject* child : children_) child->KeyPress(character);
}

void Form::KeyUp(int& key, uint32_t shift) {
  for (InterfaceObject* child : children_) child->KeyUp(key, shift);
}

void Form::MouseDown(int button, uint32_t shift, int x, int y) {
  // The strip is relative to the form's screen position and its edges are excluded: with the form
  // at x 100 and a strip from 0 to 200, a click at 100 or at 300 starts no drag.
  const int left = AbsLeft();
  const int top = AbsTop();
  if (button == kLeftButton && left + head_line_[0] < x && x < left + head_line_[2] &&
      top + head_line_[1] < y && y < top + head_line_[3]) {
    dragging_ = true;
    drag_start_ = {x, y};
    // The press point and the form's Left and Top are kept, so each move places the form by the
    // pointer's offset from the press.
    form_start_ = {Left(), Top()};
  }
  // The children still get the press, even when it starts a drag.
  for (InterfaceObject* child : children_) {
    if (child->Visible()) child->MouseDown(button, shift, x, y);
  }
}

void Form::MouseMove(uint32_t shift, int x, int y) {
  // While a drag goes on with the left button held, moves go to the form alone and never to its
  // children.
  if (dragging_ && (shift & kLeftButtonHeld) != 0) {
    InterfaceEngine* engine = UiEngine();
    if (engine == nullptr) return;
    const Size screen = engine->ScreenSize();
    // A pointer off the screen leaves the form where it is, but the drag goes on.
    if (x < 0 || x > screen.width || y < 0 || y > screen.height) return;
    // Moving the form refreshes every object in it.
    if (SetLeftTop(form_start_.x - (drag_start_.x - x), form_start_.y - (drag_start_.y - y))) {
      engine->RequestBumpRedraw();
    }
    return;
  }
  for (InterfaceObject* child : children_) {
    if (child->Visible()) child->MouseMove(shift, x, y);
  }
}

void Form::MouseUp(int button, uint32_t shift, int x, int y) {
  // The release of any button ends a drag.
  dragging_ = false;
  for (InterfaceObject* child : children_) {
    if (child->Visible()) child->MouseUp(button, shift, x, y);
  }
}

void Form::MouseWheel(uint32_t shift, int delta, core::Point point, bool& handled) {
  for (InterfaceObject* child : children_) {
    // All visible children share the one handled flag.
    if (child->Visible()) child->MouseWheel(shift, delta, point, handled);
  }
}

}  // namespace sw::ui
