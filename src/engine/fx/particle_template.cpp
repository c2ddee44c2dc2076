/*
 * Turns the <Parameter> children of a <Particle> tag into parameter entries and resolves every
 * morph name against the effect's morph library, so SetEffect must be called and the morphs loaded
 * first. A parameter may carry <InitMorphs>, whose <InitMorph> children list <Property> settings,
 * and a <LiveValue> range. Every error throws EffectError with the AddParamTypeByTag prefix. A
 * parameter is appended only after all of its children have been read.
 */
#include "engine/fx/particle_template.h"

#include "engine/fx/fx_error.h"
#include "engine/fx/morph_tag.h"
#include "engine/fx/number_text.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/tag_reading.h"

namespace sw::fx {

namespace {

const std::string kAddParamType = "[TKepParticleTemplate.AddParamTypeByTag]: ";

[[noreturn]] void Fail(const std::string& text) {
  throw EffectError(kAddParamType + text);
}

// "(min)-(max)"
void ReadLiveRange(const std::string& text, ParameterType& parameter) {
  // Example: "(0,0,0)-(1,2,3)" has 15 characters and the joint at 6, so the ends are substr(1, 5)
  // = "0,0,0" and substr(9, 5) = "1,2,3".
  const std::string_view range = TrimBlanks(text);
  const size_t joint = range.find(")-(");
  // The size check comes first, so front() and back() are never read on an empty text.
  if (range.size() < 2 || range.front() != '(' || range.back() != ')' ||
      joint == std::string_view::npos) {
    Fail("<LiveValue> tag value " + Quoted(text) + " has invalid syntax");
  }
  parameter.live_min = StrToVect(range.substr(1, joint - 1));
  parameter.live_max = StrToVect(range.substr(joint + 3, range.size() - joint - 4));
  parameter.has_live_range = true;
}

MorphProperty ReadProperty(const std::string& name, const Morph& morph) {
  if (name == "Position") return {MorphProperty::Position};
  if (name == "Rotation") return {MorphProperty::Rotation};
  if (name == "Scale") return {MorphProperty::Scale};
  if (name == "StartTime") return {MorphProperty::StartTime};
  // Any other name must have the form "Function.Param", with the function looked up in the given
  // morph.
  const size_t dot = name.find('.');
  if (dot == std::string::npos)
    Fail("<Property> tag \"Name\" attribute has invalid value " + Quoted(name));
  const int function = morph.IndexOfFunction(name.substr(0, dot));
  if (function < 0) {
    Fail("<Property> tag \"Name\" attribute value " + Quoted(name) +
         " contains unknown Function name");
  }
  // An unknown parameter name makes GetParamIdx throw, and the error is rethrown with this tag's
  // message.
  try {
    return {MorphProperty::FunctionParam, function,
            morph.Function(function)->GetParamIdx(name.substr(dot + 1))};
  } catch (const EffectError&) {
    Fail("<Property> tag \"Name\" attribute value " + Quoted(name) +
         " contains unknown parameter name");
  }
}

}  // namespace

bool ParticleTemplate::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  const auto& from = static_cast<const ParticleTemplate&>(*source);
  effect_ = from.effect_;
  parameters_ = from.parameters_;
  return true;
}

int ParticleTemplate::IndexOfParameter(std::string_view name) const {
  for (int i = 0; i < ParameterCount(); ++i) {
    // Returns the first match if names repeat, or -1 if none matches.
    if (parameters_[static_cast<size_t>(i)].name == name) return i;
  }
  return -1;
}

void ParticleTemplate::AddParamTypeByTag(const core::XmlTag& tag) {
  if (tag.Name() != "Parameter") Fail("<Particle> tag contains invalid tag " + Quoted(tag.Name()));
  ParameterType parameter;
  parameter.name =
      RequiredAttribute(tag, "Name", kAddParamType + "<Parameter> tag has no \"Name\" attribute");
  parameter.dim = ReadDim(
      RequiredAttribute(tag, "Dim", kAddParamType + "<Parameter> tag has no \"Dim\" attribute"),
      kAddParamType + "<Parameter>");
  // The Morph attribute is optional; without it, morph stays -1.
  if (const std::string* morph = FindAttributeValue(tag, "Morph")) {
    parameter.morph = effect_->Morphs().IndexOfName(*morph);
    if (parameter.morph < 0) {
      Fail("<Parameter> tag \"Morph\" attribute contains unknown Morph name " + Quoted(*morph));
    }
  }
  const std::string* cloned = FindAttributeValue(tag, "ClonedMorph");
  // Only the exact text "true" sets the flag; "True" or "1" leave it false.
  parameter.cloned_morph = cloned != nullptr && *cloned == "true";

  for (const auto& child : tag.Tags()) {
    if (child->Name() == "InitMorphs") {
      for (const auto& init : child->Tags()) {
        if (init->Name() != "InitMorph") {
          Fail("<InitMorphs> tag contains invalid tag " + Quoted(init->Name()));
        }
        parameter.init_morphs.push_back(ReadInitMorph(*init));
      }
    } else if (child->Name() == "LiveValue") {
      // If <LiveValue> appears more than once, the last one wins.
      ReadLiveRange(child->Value(), parameter);
    } else {
      Fail("<Parameter> tag contains invalid tag <" + child->Name() + ">");
    }
  }
  // Parameters already added stay in place if a later one throws.
  parameters_.push_back(std::move(parameter));
}

InitMorph ParticleTemplate::ReadInitMorph(const core::XmlTag& tag) const {
  const std::string& name =
      RequiredAttribute(tag, "Name", kAddParamType + "<InitMorph> tag has no \"Name\" attribute");
  InitMorph init;
  init.morph = effect_->Morphs().IndexOfName(name);
  if (init.morph < 0) {
    Fail("<InitMorph> tag \"Name\" attribute contains unknown Morph name " + Quoted(name));
  }
  const Morph& morph = *effect_->Morphs().Item(init.morph);
  for (const auto& child : tag.Tags()) {
    if (child->Name() != "Property") {
      Fail("<InitMorph> tag contains invalid tag <" + child->Name() + ">");
    }
    // Each property is read against this init morph, so "Function.Param" names resolve in that
    // morph.
    init.settings.push_back(ReadInitSetting(*child, morph));
  }
  return init;
}

InitSetting ParticleTemplate::ReadInitSetting(const core::XmlTag& tag, const Morph& morph) const {
  const std::string& name =
      RequiredAttribute(tag, "Name", kAddParamType + "<Property> tag has no \"Name\" attribute");
  InitSetting setting;
  setting.property = ReadProperty(name, morph);
  const std::string& text = tag.Value();
  // The value text is looked up both ways, and the checks below decide the order: "T" for
  // StartTime, then parameter names, then morph names, then a range, then a constant.
  const int parameter = IndexOfParameter(text);
  const int morph_index = effect_->Morphs().IndexOfName(text);
  InitSource& source = setting.source;
  std::string_view low, high;
  if (setting.property.kind == MorphProperty::StartTime && text == "T") {
    source.kind = InitSource::BirthTime;
  } else if (parameter >= 0) {
    source.kind = InitSource::Parameter;
    source.index = parameter;
  } else if (morph_index >= 0) {
    source.kind = InitSource::Morph;
    source.index = morph_index;
  } else if (SplitRange(text, 1, low, high)) {
    source.kind = InitSource::Range;
    source.low = StrToVect(low);
    source.high = StrToVect(high);
  } else {
    // The kind stays Constant by default, and only `low` holds the value.
    source.low = StrToVect(text);
  }
  return setting;
}

}  // namespace sw::fx
