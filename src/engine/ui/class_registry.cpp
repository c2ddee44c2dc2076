/*
 * Maps the class names written in interface files to their class records. The list is a static
 * array built on the first call, and each lookup is a plain scan in list order.
 */
#include "engine/ui/class_registry.h"

#include "engine/ui/check_box.h"
#include "engine/ui/edit.h"
#include "engine/ui/font.h"
#include "engine/ui/form.h"
#include "engine/ui/grid.h"
#include "engine/ui/hint.h"
#include "engine/ui/label.h"
#include "engine/ui/moving_picture.h"
#include "engine/ui/named_object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/radio_button.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/slider.h"
#include "engine/ui/tab_form.h"

namespace sw::ui {

const ClassInfo* FindClass(std::string_view name) {
  // One class a line, so that a new class is a line of its own.
  // clang-format off
  static const ClassInfo* const kClasses[] = {
      &NamedObject::StaticClass(),
      &Font::StaticClass(),
      &Form::StaticClass(),
      &TabForm::StaticClass(),
      &Label::StaticClass(),
      &Grid::StaticClass(),
      &MovingPicture::StaticClass(),
      &ProgressBar::StaticClass(),
      &CheckBox::StaticClass(),
      &RadioButton::StaticClass(),
      &Edit::StaticClass(),
      &Slider::StaticClass(),
      &RichLabel::StaticClass(),
      &Hint::StaticClass(),
  };
  // clang-format on
  for (const ClassInfo* info : kClasses) {
    // Exact, case-sensitive comparison of the text: "tkepform" finds nothing.
    if (info->name == name) return info;
  }
  // An unknown name gives null, and every caller has to check for it.
  return nullptr;
}

}  // namespace sw::ui
