// A function that holds one value at all times.
#pragma once

#include "engine/fx/morph_func.h"

namespace sw::fx {

class ConstantFunc final : public MorphFunc {
 public:
  // Also gives objects of this class the default name "KepConstantFunc_Default".
  static constexpr const char* kClassName = "TKepConstantFunc";
  ConstantFunc() : MorphFunc(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  // CloneObject calls this, then Assign, to copy a function.
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<ConstantFunc>(); }
  bool Assign(const BaseObject* source) override;

  // Filled from the <Value> child tag, or through SetParam index 1, which writes only the first
  // Dim components.
  Vector3 value;

  int GetParamIdx(std::string_view name) const override;  // "Value": 1
  void SetParam(int index, const Vector3& value) override;
  Vector3 GetValue(uint32_t t, bool derivative) const override;
};

}  // namespace sw::fx
