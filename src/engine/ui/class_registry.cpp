#include "engine/ui/class_registry.h"

#include <array>

#include "engine/ui/font.h"
#include "engine/ui/form.h"
#include "engine/ui/grid.h"
#include "engine/ui/moving_picture.h"
#include "engine/ui/named_object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/tab_form.h"

namespace sw::ui {

const ClassInfo* FindClass(std::string_view name) {
  static const std::array<const ClassInfo*, 7> kClasses = {
      &NamedObject::StaticClass(), &Font::StaticClass(),          &Form::StaticClass(),
      &TabForm::StaticClass(),     &MovingPicture::StaticClass(), &ProgressBar::StaticClass(),
      &Grid::StaticClass(),
  };
  for (const ClassInfo* info : kClasses) {
    if (info->name == name) return info;
  }
  return nullptr;
}

}  // namespace sw::ui
