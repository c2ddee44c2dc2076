// Morph functions as effect files declare them: <Function Name=".." Dim=".." Type="..">.
#pragma once

#include <memory>

#include "engine/core/xml_tag.h"
#include "engine/fx/morph_func.h"

namespace sw::fx {

// The function a <Function> tag declares; none for a tag of another name.
std::unique_ptr<MorphFunc> CreateMorphFuncByTag(const core::XmlTag& tag);

}  // namespace sw::fx
