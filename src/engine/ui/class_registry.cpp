#include "engine/ui/class_registry.h"

#include <array>

#include "engine/ui/font.h"
#include "engine/ui/form.h"
#include "engine/ui/hint.h"
#include "engine/ui/label.h"
#include "engine/ui/named_object.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/tab_form.h"

namespace sw::ui {

const ClassInfo* FindClass(std::string_view name) {
  static const std::array<const ClassInfo*, 7> kClasses = {
      &NamedObject::StaticClass(),
      &Font::StaticClass(),
      &Form::StaticClass(),
      &TabForm::StaticClass(),
      &Label::StaticClass(),
      &RichLabel::StaticClass(),
      &Hint::StaticClass(),
  };
  for (const ClassInfo* info : kClasses) {
    if (info->name == name) return info;
  }
  return nullptr;
}

}  // namespace sw::ui
