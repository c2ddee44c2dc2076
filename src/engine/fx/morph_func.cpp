/*
 * Checks and copies the dimension and weight that every morph function has, gives the weight
 * parameter index 0 so subclasses can fall back here for names and indices they do not know, and
 * raises the error texts for bad names and indices. AddFuncToLib keeps a function library free of
 * two functions with the same name.
 */
#include "engine/fx/morph_func.h"

#include <string>

#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"

namespace sw::fx {

void MorphFunc::SetDim(int dim) {
  // The check comes before the store, so a rejected Dim leaves dim_ as it was.
  if (dim < 1 || dim > 3) {
    throw EffectError("[TKepMorphFunc.SetDim]: Invalid " + std::string(ClassName()) + " function " +
                      Quoted(Name()) + " Dim " + std::to_string(dim));
  }
  dim_ = dim;
}

bool MorphFunc::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  // Reached only when BaseObject::Assign accepted the source; the cast takes the source to be a
  // MorphFunc.
  const auto& from = static_cast<const MorphFunc&>(*source);
  dim_ = from.dim_;
  weight_ = from.weight_;
  return true;
}

int MorphFunc::GetParamIdx(std::string_view name) const {
  // Subclasses number their own parameters from 1 and call this for any name they do not know, so
  // a name no level knows ends in FailParamName.
  if (name == "Weight") return 0;
  FailParamName(name);
}

void MorphFunc::SetParam(int index, const Vector3& value) {
  if (index != 0) FailParamIndex(index);
  // Only the first component is used: (0.5, 9, 9) sets the weight to 0.5.
  weight_ = value[0];
}

void MorphFunc::FailParamName(std::string_view name) const {
  throw EffectError("[TKepMorphFunc.GetParamIdx]: Invalid " + std::string(ClassName()) +
                    " function " + Quoted(Name()) + " parameter " + Quoted(name));
}

void MorphFunc::FailParamIndex(int index) const {
  throw EffectError("[TKepMorpFunc.SetParam]: Invalid " + std::string(ClassName()) + " function " +
                    Quoted(Name()) + " parameter index " + std::to_string(index));
}

int AddFuncToLib(MorphFuncLib* library, std::unique_ptr<MorphFunc> function) {
  if (library == nullptr) throw EffectError("[AddFuncToLib]: Library reference is invalid");
  if (function == nullptr) throw EffectError("[AddFuncToLib]: Function reference is invalid");
  // When the name is taken, the passed function is destroyed on return and the existing index is
  // given back.
  const int existing = library->IndexOfName(function->Name());
  if (existing >= 0) return existing;
  return library->Add(std::move(function));
}

}  // namespace sw::fx
