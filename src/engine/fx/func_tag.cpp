/*
 * Turns a <Function> tag into a morph function. The required Dim and Type attributes are read
 * first, and Type picks one of four function classes by exact lower-case match. That class's
 * reader fills in only the child tags it finds, and the optional Name and the checked Dim are set
 * last.
 */
#include "engine/fx/func_tag.h"

#include "engine/fx/constant_func.h"
#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"
#include "engine/fx/parabolic_func.h"
#include "engine/fx/periodic_func.h"
#include "engine/fx/piecewise_func.h"
#include "engine/fx/tag_reading.h"

namespace sw::fx {

namespace {

constexpr const char* kOwner = "[CreateMorphFuncByTag]: <Function>";

// Children that are missing keep the function's defaults.
void ReadVector(const core::XmlTag& tag, std::string_view child, Vector3& into) {
  if (const core::XmlTag* value = tag.FindTag(child)) into = StrToVect(value->Value());
}

std::unique_ptr<MorphFunc> ReadConstant(const core::XmlTag& tag) {
  auto function = std::make_unique<ConstantFunc>();
  ReadVector(tag, "Value", function->value);
  return function;
}

std::unique_ptr<MorphFunc> ReadPiecewise(const core::XmlTag& tag) {
  auto function = std::make_unique<PiecewiseFunc>();
  // The whole <Script> text goes to SetScript without being parsed here.
  if (const core::XmlTag* script = tag.FindTag("Script")) function->SetScript(script->Value());
  return function;
}

std::unique_ptr<MorphFunc> ReadPeriodic(const core::XmlTag& tag) {
  auto function = std::make_unique<PeriodicFunc>();
  const char* const children[] = {"XParam", "YParam", "ZParam"};
  // XParam, YParam and ZParam fill terms 0, 1 and 2, and any of them may be absent.
  for (int i = 0; i < 3; ++i) {
    if (const core::XmlTag* expression = tag.FindTag(children[i])) {
      function->Terms[i] = ParsePeriodicExpression(expression->Value());
    }
  }
  return function;
}

std::unique_ptr<MorphFunc> ReadParabolic(const core::XmlTag& tag) {
  auto function = std::make_unique<ParabolicFunc>();
  ReadVector(tag, "StartPosition", function->start_position);
  ReadVector(tag, "StartVelocity", function->start_velocity);
  ReadVector(tag, "Acceleration", function->acceleration);
  return function;
}

std::unique_ptr<MorphFunc> ReadOfType(const std::string& type, const core::XmlTag& tag) {
  if (type == "constant") return ReadConstant(tag);
  if (type == "piecewise") return ReadPiecewise(tag);
  if (type == "periodic") return ReadPeriodic(tag);
  if (type == "parabolic") return ReadParabolic(tag);
  // An unknown or differently cased Type, such as "Constant", lands here.
  throw EffectError("[CreateMorphFuncByTag]: Invalid <Function> tag \"Type\" attribute value");
}

}  // namespace

std::unique_ptr<MorphFunc> CreateMorphFuncByTag(const core::XmlTag& tag) {
  // Tags of other names give no function and raise nothing here.
  if (tag.Name() != "Function") return nullptr;
  const std::string& dim = RequiredAttribute(
      tag, "Dim", "[CreateMorphFuncByTag]: <Function> tag has no \"Dim\" attribute");
  const std::string& type = RequiredAttribute(
      tag, "Type", "[CreateMorphFuncByTag]: <Function> tag has no \"Type\" attribute");
  const int valid_dim = ReadDim(dim, kOwner);
  std::unique_ptr<MorphFunc> function = ReadOfType(type, tag);
  // Without a Name attribute the function keeps its class default, such as
  // "KepConstantFunc_Default".
  if (const std::string* name = FindAttributeValue(tag, "Name")) function->SetName(*name);
  // SetDim comes after the readers, which fill all three components whatever the Dim.
  function->SetDim(valid_dim);
  return function;
}

}  // namespace sw::fx
