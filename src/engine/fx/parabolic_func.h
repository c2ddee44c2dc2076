// Motion under constant acceleration: P + V s + A s^2 with s in seconds (A is not halved).
#pragma once

#include "engine/fx/morph_func.h"

namespace sw::fx {

class ParabolicFunc final : public MorphFunc {
 public:
  static constexpr const char* kClassName = "TKepParabolicFunc";
  ParabolicFunc() : MorphFunc(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<ParabolicFunc>(); }
  bool Assign(const BaseObject* source) override;

  Vector3 start_position;
  Vector3 start_velocity;
  Vector3 acceleration;

  // "StartPosition" 1, "StartVelocity" 2, "Acceleration" 3
  int GetParamIdx(std::string_view name) const override;
  void SetParam(int index, const Vector3& value) override;
  Vector3 GetValue(uint32_t t, bool derivative) const override;
};

}  // namespace sw::fx
