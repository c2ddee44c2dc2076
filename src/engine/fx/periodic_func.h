// Sums and products of sines, one term per component, written as expressions in t.
#pragma once

#include <string_view>

#include "engine/fx/morph_func.h"

namespace sw::fx {

// g1 sin(a1 s + [g3 sin(a3 s + b3)] + b1) [sin(a2 s + b2)] + c, with s in seconds; the
// bracketed factors exist when nested and product are set.
struct PeriodicTerm {
  bool product = false;
  bool nested = false;
  float g1 = 1.0f, a1 = 1.0f, b1 = 0.0f;
  float a2 = 0.0f, b2 = 0.0f;
  float g3 = 0.0f, a3 = 0.0f, b3 = 0.0f;
  float c = 0.0f;

  double Value(double s) const;
  double Derivative(double s) const;
};

// The term an expression such as "5*sin(2*t+1)+3" or "cos(t)*sin(3*t)" describes.
PeriodicTerm ParsePeriodicExpression(std::string_view expression);

class PeriodicFunc final : public MorphFunc {
 public:
  static constexpr const char* kClassName = "TKepPeriodicFunc";
  PeriodicFunc() : MorphFunc(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<PeriodicFunc>(); }
  bool Assign(const BaseObject* source) override;

  PeriodicTerm Terms[3];

  // "g1" 1, "a1" 2, "b1" 3, "a2" 4, "b2" 5, "g3" 6, "a3" 7, "b3" 8, "c" 9: setting one writes
  // it in every component, each from its own component of the vector.
  int GetParamIdx(std::string_view name) const override;
  void SetParam(int index, const Vector3& value) override;
  Vector3 GetValue(uint32_t t, bool derivative) const override;
};

}  // namespace sw::fx
