/*
 * Parameter "Value" maps to index 1 and sets the held value; other names and indices go to
 * MorphFunc, and a derivative query returns a default-built vector.
 */
#include "engine/fx/constant_func.h"

namespace sw::fx {

bool ConstantFunc::Assign(const BaseObject* source) {
  if (!MorphFunc::Assign(source)) return false;
  value = static_cast<const ConstantFunc&>(*source).value;
  return true;
}

int ConstantFunc::GetParamIdx(std::string_view name) const {
  if (name == "Value") return 1;
  return MorphFunc::GetParamIdx(name);
}

void ConstantFunc::SetParam(int index, const Vector3& param) {
  if (index != 1) return MorphFunc::SetParam(index, param);
  // Components beyond Dim keep their old values.
  for (int i = 0; i < Dim(); ++i) value[i] = param[i];
}

Vector3 ConstantFunc::GetValue(uint32_t /*t*/, bool derivative) const {
  if (derivative) return Vector3();
  return KeepComponents(value, Dim());
}

}  // namespace sw::fx
