/*
 * Builds a Morph from a <Morph> tag: it reads Name and Dim, attaches the two libraries, then reads
 * the <Functions> and <Properties> children. Function names are looked up in the function library
 * and added to the morph by library index. Property texts go through BindProperty, which tries a
 * driver morph's name first, then a "a..b" range, then a constant. The libraries must be attached
 * before the children are read, because both readers look names up through them.
 */
#include "engine/fx/morph_tag.h"

#include <string>

#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"
#include "engine/fx/tag_reading.h"

namespace sw::fx {

namespace {

const std::string kAddFunc = "[TKepMorph.AddFuncByTag]: ";
const std::string kAddParam = "[TKepMorph.AddParamByTag]: ";

void AddFunctionsByTag(const core::XmlTag& functions, Morph& morph) {
  for (const auto& child : functions.Tags()) {
    if (child->Name() != "Function") {
      throw EffectError(kAddFunc + "<Functions> tag contains invalid child tag <" + child->Name() +
                        ">");
    }
    const std::string& name =
        RequiredAttribute(*child, "Name", kAddFunc + "<Function> tag has no \"Name\" attribute");
    // The morph keeps only this library index, so the function must already be in the effect's
    // library.
    const int library_index = morph.FunctionLibrary()->IndexOfName(name);
    if (library_index < 0) {
      throw EffectError(kAddFunc +
                        "<Function> tag \"Name\" attribute contains unknown Function "
                        "name " +
                        Quoted(name));
    }
    // Only the exact text "true" clones; any other value, or no attribute, shares the library
    // function.
    const std::string* clone = FindAttributeValue(*child, "Clone");
    const int index = morph.AddFunction(library_index, clone != nullptr && *clone == "true");
    // Without a Weight attribute the function keeps the weight it already has.
    if (const std::string* weight = FindAttributeValue(*child, "Weight")) {
      morph.Function(index)->SetWeight(static_cast<float>(StrToFloat(*weight)));
    }
  }
}

// Position, Rotation, Scale, StartTime or a function parameter: a driver morph's name, a range
// "a..b", or a constant applied now unless it is zero.
void BindProperty(Morph& morph, const MorphProperty& property, const std::string& text) {
  // A text that names a morph in the library becomes a driver binding even if it would also read
  // as a number.
  const int driver = morph.MorphLibrary()->IndexOfName(text);
  if (driver >= 0) {
    morph.AddDrivenBinding(property, driver);
    return;
  }
  std::string_view low = text, high;
  // The ".." is searched from offset 3: "(0,0,1)..(0,0,2)" splits, but in "1..2" the ".." sits at
  // offset 1, so the whole text goes on to StrToVect and is read as one number.
  if (SplitRange(text, 3, low, high)) {
    const Vector3 from = StrToVect(low), to = StrToVect(high);
    // Equal ends are no range: "(5)..(5)" falls through and applies the constant 5 from `low`.
    if (!(from == to)) {
      morph.AddRangeBinding(property, from, to);
      return;
    }
  }
  // When no range split happened, `low` is still the whole text. A zero value is skipped, so "0"
  // leaves the property untouched and does not turn it on.
  const Vector3 value = StrToVect(low);
  if (!(value == Vector3())) morph.SetProperty(property, value);
}

void AddParamByTag(const core::XmlTag& tag, Morph& morph) {
  if (tag.Name() != "Property") {
    throw EffectError(kAddParam + "Morph + " + Quoted(morph.Name()) +
                      " <Properties> tag contains invalid tag " + Quoted(tag.Name()));
  }
  const std::string& name =
      RequiredAttribute(tag, "Name", kAddParam + "<Property> tag has no \"Name\" attribute");
  const std::string& text = tag.Value();
  // The first four names can be driven, ranged or constant; the four after them take plain values
  // only.
  if (name == "Position") return BindProperty(morph, {MorphProperty::Position}, text);
  if (name == "Rotation") return BindProperty(morph, {MorphProperty::Rotation}, text);
  if (name == "Scale") return BindProperty(morph, {MorphProperty::Scale}, text);
  if (name == "StartTime") return BindProperty(morph, {MorphProperty::StartTime}, text);
  if (name == "RotationPattern") return morph.SetRotationPattern(text);
  if (name == "ViewportWidth") return morph.SetViewportWidth(StrToInt(text));
  if (name == "ViewportHeight") return morph.SetViewportHeight(StrToInt(text));
  if (name == "CameraDistance") {
    return morph.SetCameraDistance(static_cast<float>(StrToFloat(text)));
  }
  // Any other name must be "Function.Parameter", split at the first dot: "Fall.Acceleration" gives
  // function "Fall" and parameter "Acceleration".
  const size_t dot = name.find('.');
  if (dot == std::string::npos) {
    throw EffectError(kAddParam + "<Property> tag \"Name\" attribute has invalid value " +
                      Quoted(name));
  }
  const std::string function_name = name.substr(0, dot);
  // Only functions already added to the morph are found, not everything in the function library.
  const int function = morph.IndexOfFunction(function_name);
  if (function < 0) {
    throw EffectError(kAddParam +
                      "<Property> tag \"Name\" attribute value contains unknown Function name " +
                      Quoted(function_name));
  }
  // GetParamIdx throws on an unknown parameter name, so the index needs no check here.
  const int parameter = morph.Function(function)->GetParamIdx(name.substr(dot + 1));
  BindProperty(morph, {MorphProperty::FunctionParam, function, parameter}, text);
}

}  // namespace

bool SplitRange(std::string_view text, size_t from, std::string_view& low, std::string_view& high) {
  // `from` only moves the start of the search; `low` still begins at offset 0.
  const size_t dots = text.find("..", from);
  if (dots == std::string_view::npos) return false;
  low = text.substr(0, dots);
  high = text.substr(dots + 2);
  return true;
}

std::unique_ptr<Morph> CreateMorphByTag(const core::XmlTag& tag, MorphFuncLib* functions,
                                        MorphLib* morphs) {
  // A tag with another name yields nullptr before anything is read, so a caller can offer every
  // child tag.
  if (tag.Name() != "Morph") return nullptr;
  if (functions == nullptr || morphs == nullptr) {
    throw EffectError("[CreateMorphByTag]: Library reference is invalid");
  }
  const std::string& name =
      RequiredAttribute(tag, "Name", "[CreateMorphByTag]: <Morph> tag has no \"Name\" attribute");
  const std::string& dim =
      RequiredAttribute(tag, "Dim", "[CreateMorphByTag]: <Morph> tag has no \"Dim\" attribute");
  auto morph = std::make_unique<Morph>();
  morph->SetName(name);
  morph->SetDim(ReadDim(dim, "[CreateMorphByTag]: <Morph>"));
  morph->SetLibraries(functions, morphs);
  // The attribute is read as whole milliseconds, while the StartTime property goes through
  // SetProperty, which takes seconds.
  if (const std::string* start = FindAttributeValue(tag, "StartTime")) {
    morph->SetStartTime(static_cast<uint32_t>(StrToInt(*start)));
  }
  // <Functions> is read before <Properties> whatever their order in the file, so
  // "Function.Parameter" names can find their functions.
  if (const core::XmlTag* list = tag.FindTag("Functions")) AddFunctionsByTag(*list, *morph);
  if (const core::XmlTag* list = tag.FindTag("Properties")) {
    for (const auto& property : list->Tags()) AddParamByTag(*property, *morph);
  }
  return morph;
}

}  // namespace sw::fx
