/*
 * ParabolicFunc copies its three vectors, numbers them as parameters 1 to 3 on top of the base
 * Weight, and evaluates P + V s + A s² for each component up to Dim.
 */
#include "engine/fx/parabolic_func.h"

namespace sw::fx {

bool ParabolicFunc::Assign(const BaseObject* source) {
  if (!MorphFunc::Assign(source)) return false;
  const auto& from = static_cast<const ParabolicFunc&>(*source);
  start_position = from.start_position;
  start_velocity = from.start_velocity;
  acceleration = from.acceleration;
  return true;
}

int ParabolicFunc::GetParamIdx(std::string_view name) const {
  if (name == "StartPosition") return 1;
  if (name == "StartVelocity") return 2;
  if (name == "Acceleration") return 3;
  return MorphFunc::GetParamIdx(name);
}

void ParabolicFunc::SetParam(int index, const Vector3& value) {
  switch (index) {
    case 1:
      start_position = value;
      break;
    case 2:
      start_velocity = value;
      break;
    case 3:
      acceleration = value;
      break;
    default:
      MorphFunc::SetParam(index, value);
  }
}

Vector3 ParabolicFunc::GetValue(uint32_t t, bool derivative) const {
  // Milliseconds to seconds: t = 1500 gives s = 1.5.
  const double s = t * 0.001;
  Vector3 result;
  for (int i = 0; i < Dim(); ++i) {
    const double p = start_position[i], v = start_velocity[i], a = acceleration[i];
    // The derivative of P + V s + A s² is V + 2 A s; for P = 0, V = 2, A = 3 and t = 1000, the
    // value is 5 and the derivative 8.
    result[i] = static_cast<float>(derivative ? 2.0 * a * s + v : p + v * s + a * s * s);
  }
  return result;
}

}  // namespace sw::fx
