// A morph: an animated value made of weighted morph functions, then scaled, turned and moved.
// Its properties may be bound to other morphs that drive them over time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/fx/base_object.h"
#include "engine/fx/morph_func.h"
#include "engine/fx/rotator.h"
#include "engine/fx/vector3.h"

namespace sw::core {
class RandomGenerator;
}

namespace sw::fx {

class MorphLib;

// The property of a morph that a value goes to.
struct MorphProperty {
  enum Kind : uint8_t { Position = 0, Rotation = 1, Scale = 2, StartTime = 3, FunctionParam = 4 };
  Kind kind = Position;
  int function = 0;   // for FunctionParam: which of the morph's functions
  int parameter = 0;  // and which of its parameters
};

class Morph final : public BaseObject {
 public:
  static constexpr const char* kClassName = "TKepMorph";
  // A morph's value may come through at most this many morph evaluations, drivers included.
  static constexpr int kMaxEvaluations = 64;

  Morph() : BaseObject(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<Morph>(); }
  // Copies everything; functions the morph owns are copied, library functions stay shared.
  bool Assign(const BaseObject* source) override;

  int Dim() const { return dim_; }
  void SetDim(int dim);  // 1, 2 or 3
  uint32_t StartTime() const { return start_time_; }
  void SetStartTime(uint32_t ms) { start_time_ = ms; }
  // Added to the local time: a particle thrown ahead along its path.
  void SetTimeOffset(uint32_t ms) { time_offset_ = ms; }

  // The libraries of the effect that function and driver indices refer to.
  void SetLibraries(MorphFuncLib* functions, MorphLib* morphs);
  MorphFuncLib* FunctionLibrary() const { return function_library_; }
  MorphLib* MorphLibrary() const { return morph_library_; }

  // Adds function `library_index` of the function library, shared or as the morph's own copy.
  int AddFunction(int library_index, bool clone);
  int FunctionCount() const { return static_cast<int>(functions_.size()); }
  MorphFunc* Function(int index) const;
  int IndexOfFunction(std::string_view name) const;

  // Each setter turns its property on.
  void SetPosition(const Vector3& position);
  void SetRotation(const Vector3& rotation);
  void SetScale(const Vector3& scale);
  void SetRotationPattern(std::string_view pattern) { rotator_.SetRotationPattern(pattern); }
  // The screen a projected value is seen on: its centre is half the width and height.
  void SetViewportWidth(int width) { viewport_half_width_ = width / 2; }
  void SetViewportHeight(int height) { viewport_half_height_ = height / 2; }
  void SetCameraDistance(float distance) { camera_distance_ = distance; }
  // A value given to a property the way files give it (StartTime in seconds).
  void SetProperty(const MorphProperty& property, const Vector3& value);

  // From now on the property takes the value of morph `morph_index` at every evaluation.
  void AddDrivenBinding(const MorphProperty& property, int morph_index);
  // A property drawn between two values once for each particle that owns a copy of the morph.
  void AddRangeBinding(const MorphProperty& property, const Vector3& from, const Vector3& to);
  void ApplyRanges(core::RandomGenerator& random);

  // The value of `components` components at time t (ms).
  Vector3 GetValue(uint32_t t, bool derivative, int components);
  // A 3-component value as seen on the screen.
  Vector3 GetProjectedValue(uint32_t t);
  // What a parameter of `components` components reads: the projection when a 3-component
  // morph drives a 2-component parameter.
  Vector3 ValueFor(uint32_t t, int components) {
    return components == 2 && dim_ == 3 ? GetProjectedValue(t) : GetValue(t, false, components);
  }

 private:
  struct FunctionEntry {
    int library_index = -1;
    std::unique_ptr<MorphFunc> own;  // the morph's own copy, when cloned
  };
  struct Binding {
    MorphProperty property;
    bool driven = false;  // driven by a morph, else a range
    int driver = 0;       // index into drivers_
    Vector3 from, to;
  };
  struct Driver {
    int morph_index = 0;
    Vector3 last_value;
  };

  void ApplyDrivers(uint32_t t);

  int dim_ = 2;
  uint32_t start_time_ = 0;
  uint32_t time_offset_ = 0;
  MorphFuncLib* function_library_ = nullptr;
  MorphLib* morph_library_ = nullptr;
  std::vector<FunctionEntry> functions_;

  int viewport_half_width_ = 400;
  int viewport_half_height_ = 300;
  float camera_distance_ = 1000.0f;

  bool scale_on_ = false, rotation_on_ = false, position_on_ = false;
  Vector3 scale_, position_;
  float angle_ = 0.0f;  // the rotation of 1- and 2-component values
  Rotator rotator_;

  std::vector<Binding> bindings_;
  std::vector<Driver> drivers_;
  int evaluations_ = 1;  // morph evaluations one GetValue makes, this one included
};

class MorphLib final : public TypedCollection<Morph> {
 public:
  static constexpr const char* kClassName = "TKepMorphLib";
  MorphLib() : TypedCollection(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<MorphLib>(); }
};

// As AddFuncToLib: the index of the morph of that name, added when the name is new.
int AddMorphToLib(MorphLib* library, std::unique_ptr<Morph> morph);

}  // namespace sw::fx
