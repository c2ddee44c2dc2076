/*
 * Showing a tab form hides any visible pages of exact class TabForm that share its group under the
 * same parent form. Hiding passes straight to Form.
 */
#include "engine/ui/tab_form.h"

#include "engine/ui/named_engine.h"

namespace sw::ui {

const ClassInfo& TabForm::StaticClass() {
  static const PropertyTable properties(
      &Form::StaticClass().properties,
      {
          IntegerProperty<TabForm>("TabGroup", &TabForm::TabGroup, &TabForm::SetTabGroup),
      });
  static const ClassInfo info{"TKepTabForm", &Form::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new TabForm); }};
  return info;
}

void TabForm::SetVisible(bool visible) {
  if (visible) {
    const Form* parent = ParentObject() != nullptr ? ParentObject()->AsForm() : nullptr;
    if (parent != nullptr) {
      for (InterfaceObject* sibling : parent->Children()) {
        // A page that was shown leaves a mark, as the page shown may be smaller.
        if (&sibling->Class() == &StaticClass() && sibling->Visible() &&
            static_cast<const TabForm*>(sibling)->tab_group_ == tab_group_) {
          sibling->SetVisible(false);
        }
      }
    }
  }
  Form::SetVisible(visible);
}

}  // namespace sw::ui
