// A function that holds one value at all times.
#pragma once

#include "engine/fx/morph_func.h"

namespace sw::fx {

class TKepConstantFunc final : public TKepMorphFunc {
 public:
  static constexpr const char* kClassName = "TKepConstantFunc";
  TKepConstantFunc() : TKepMorphFunc(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<TKepBaseObject> Create() const override {
    return std::make_unique<TKepConstantFunc>();
  }
  bool Assign(const TKepBaseObject* source) override;

  Vector3 Value;

  int GetParamIdx(std::string_view name) const override;  // "Value": 1
  void SetParam(int index, const Vector3& value) override;
  Vector3 GetValue(uint32_t t, bool derivative) const override;
};

}  // namespace sw::fx
