#include "engine/fx/constant_func.h"

namespace sw::fx {

bool TKepConstantFunc::Assign(const TKepBaseObject* source) {
  if (!TKepMorphFunc::Assign(source)) return false;
  Value = static_cast<const TKepConstantFunc&>(*source).Value;
  return true;
}

int TKepConstantFunc::GetParamIdx(std::string_view name) const {
  if (name == "Value") return 1;
  return TKepMorphFunc::GetParamIdx(name);
}

void TKepConstantFunc::SetParam(int index, const Vector3& value) {
  if (index != 1) return TKepMorphFunc::SetParam(index, value);
  for (int i = 0; i < Dim(); ++i) Value[i] = value[i];
}

Vector3 TKepConstantFunc::GetValue(uint32_t /*t*/, bool derivative) const {
  if (derivative) return Vector3();
  return KeepComponents(Value, Dim());
}

}  // namespace sw::fx
