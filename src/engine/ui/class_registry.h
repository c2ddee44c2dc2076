// The classes an interface file may name, one list for the whole program.
#pragma once

#include <string_view>

#include "engine/ui/class_info.h"

namespace sw::ui {

// The registered class whose name equals the text exactly, or none. The object base and the
// focusable base are not registered: a file cannot make them.
const ClassInfo* FindClass(std::string_view name);

}  // namespace sw::ui
