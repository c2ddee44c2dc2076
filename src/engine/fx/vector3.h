// The effects engine's value type: three floats, of which an object's Dim says how many count.
#pragma once

#include <cmath>

namespace sw::fx {

struct Vector3 {
  float c[3] = {0.0f, 0.0f, 0.0f};

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0.0f) : c{x, y, z} {}

  constexpr float& operator[](int i) { return c[i]; }
  constexpr float operator[](int i) const { return c[i]; }
  bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(Vector3 a, const Vector3& b) {
  for (int i = 0; i < 3; ++i) a[i] += b[i];
  return a;
}

// Components from `dim` on are meaningless for an object of that Dim and are kept at 0.
constexpr Vector3 KeepComponents(Vector3 v, int dim) {
  for (int i = dim; i < 3; ++i) v[i] = 0.0f;
  return v;
}

// The engine's one sense of turning in the plane: x' = x cos a + y sin a, y' = -x sin a + y cos a.
inline Vector3 TurnInPlane(const Vector3& v, double radians) {
  const double cos_a = std::cos(radians), sin_a = std::sin(radians);
  return {static_cast<float>(v[0] * cos_a + v[1] * sin_a),
          static_cast<float>(-v[0] * sin_a + v[1] * cos_a), v[2]};
}

}  // namespace sw::fx
