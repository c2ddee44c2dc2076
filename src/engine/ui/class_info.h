// What the registry knows of a class: its name in interface files, its base, its published
// properties and how to make an object of it.
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/property.h"

namespace sw::ui {

class NamedObject;

struct ClassInfo {
  std::string_view name;  // as interface files write it: "TKepForm"
  const ClassInfo* base;
  const PropertyTable& properties;
  // None for a class that cannot be made from its name.
  std::unique_ptr<NamedObject> (*create)();

  // This class or one derived from it.
  bool IsA(const ClassInfo& other) const {
    for (const ClassInfo* info = this; info != nullptr; info = info->base) {
      if (info == &other) return true;
    }
    return false;
  }
};

}  // namespace sw::ui
