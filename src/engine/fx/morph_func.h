// A morph function: a vector of Dim components as a function of time in milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/fx/base_object.h"
#include "engine/fx/vector3.h"

namespace sw::fx {

class MorphFunc : public BaseObject {
 public:
  int Dim() const { return dim_; }
  // 1, 2 or 3; anything else fails.
  void SetDim(int dim);
  // How much this function counts in the morphs that sum it.
  float Weight() const { return weight_; }
  void SetWeight(float weight) { weight_ = weight; }

  bool Assign(const BaseObject* source) override;

  // "Weight" is 0; subclasses add their own names.
  virtual int GetParamIdx(std::string_view name) const;
  virtual void SetParam(int index, const Vector3& value);
  void SetParamByName(std::string_view name, const Vector3& value) {
    SetParam(GetParamIdx(name), value);
  }
  // The value (or its derivative) at time t; components from Dim on are 0.
  virtual Vector3 GetValue(uint32_t t, bool derivative) const = 0;

 protected:
  using BaseObject::BaseObject;
  [[noreturn]] void FailParamName(std::string_view name) const;
  [[noreturn]] void FailParamIndex(int index) const;

 private:
  int dim_ = 2;
  float weight_ = 1.0f;
};

class MorphFuncLib final : public TypedCollection<MorphFunc> {
 public:
  static constexpr const char* kClassName = "TKepMorphFuncLib";
  MorphFuncLib() : TypedCollection(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<MorphFuncLib>(); }
};

// The index of the library's function of that name; a function whose name is new is added.
// A function whose name is taken is dropped and the library stays as it was.
int AddFuncToLib(MorphFuncLib* library, std::unique_ptr<MorphFunc> function);

}  // namespace sw::fx
