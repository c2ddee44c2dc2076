// Morphs as effect files declare them: <Morph Name=".." Dim=".."> with <Functions> and
// <Properties>.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/xml_tag.h"
#include "engine/fx/morph.h"

namespace sw::fx {

// The morph a <Morph> tag declares, resolving function names in `functions` and driver names
// in `morphs`; none for a tag of another name.
std::unique_ptr<Morph> CreateMorphByTag(const core::XmlTag& tag, MorphFuncLib* functions,
                                        MorphLib* morphs);

// Two vectors joined by "..", the ".." found at `from` (zero-based) or later; false when the
// text has no "..".
bool SplitRange(std::string_view text, size_t from, std::string_view& low, std::string_view& high);

}  // namespace sw::fx
