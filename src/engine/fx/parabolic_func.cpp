#include "engine/fx/parabolic_func.h"

namespace sw::fx {

bool TKepParabolicFunc::Assign(const TKepBaseObject* source) {
  if (!TKepMorphFunc::Assign(source)) return false;
  const auto& from = static_cast<const TKepParabolicFunc&>(*source);
  StartPosition = from.StartPosition;
  StartVelocity = from.StartVelocity;
  Acceleration = from.Acceleration;
  return true;
}

int TKepParabolicFunc::GetParamIdx(std::string_view name) const {
  if (name == "StartPosition") return 1;
  if (name == "StartVelocity") return 2;
  if (name == "Acceleration") return 3;
  return TKepMorphFunc::GetParamIdx(name);
}

void TKepParabolicFunc::SetParam(int index, const Vector3& value) {
  switch (index) {
    case 1:
      StartPosition = value;
      break;
    case 2:
      StartVelocity = value;
      break;
    case 3:
      Acceleration = value;
      break;
    default:
      TKepMorphFunc::SetParam(index, value);
  }
}

Vector3 TKepParabolicFunc::GetValue(uint32_t t, bool derivative) const {
  const double s = t * 0.001;
  Vector3 result;
  for (int i = 0; i < Dim(); ++i) {
    const double p = StartPosition[i], v = StartVelocity[i], a = Acceleration[i];
    result[i] = static_cast<float>(derivative ? 2.0 * a * s + v : p + v * s + a * s * s);
  }
  return result;
}

}  // namespace sw::fx
