// Morph functions as effect files declare them: <Function Name=".." Dim=".." Type="..">.
#pragma once

#include <memory>

#include "engine/fx/morph_func.h"
#include "engine/ui/xml_tag.h"

namespace sw::fx {

// The function a <Function> tag declares; none for a tag of another name.
std::unique_ptr<TKepMorphFunc> CreateMorphFuncByTag(const ui::TKepXMLTag& tag);

}  // namespace sw::fx
