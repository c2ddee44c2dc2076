// Motion under constant acceleration: P + V s + A s^2 with s in seconds (A is not halved).
#pragma once

#include "engine/fx/morph_func.h"

namespace sw::fx {

class TKepParabolicFunc final : public TKepMorphFunc {
 public:
  static constexpr const char* kClassName = "TKepParabolicFunc";
  TKepParabolicFunc() : TKepMorphFunc(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<TKepBaseObject> Create() const override {
    return std::make_unique<TKepParabolicFunc>();
  }
  bool Assign(const TKepBaseObject* source) override;

  Vector3 StartPosition;
  Vector3 StartVelocity;
  Vector3 Acceleration;

  // "StartPosition" 1, "StartVelocity" 2, "Acceleration" 3
  int GetParamIdx(std::string_view name) const override;
  void SetParam(int index, const Vector3& value) override;
  Vector3 GetValue(uint32_t t, bool derivative) const override;
};

}  // namespace sw::fx
