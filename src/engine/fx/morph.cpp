/*
 * Evaluates a morph at time t. Its drivers are applied first, then its functions are summed with
 * their weights at a local time, and the optional scale, rotation and position follow. A function
 * is either an entry of the shared function library, kept by index, or an owned clone. Bindings
 * set properties once from random ranges through ApplyRanges, or at every evaluation from the
 * current value of a driver morph in the morph library; SetLibraries must come before AddFunction
 * or AddDrivenBinding, which resolve indices through it.
 */
#include "engine/fx/morph.h"

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"

namespace sw::fx {

bool Morph::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  const auto& from = static_cast<const Morph&>(*source);
  dim_ = from.dim_;
  start_time_ = from.start_time_;
  time_offset_ = from.time_offset_;
  function_library_ = from.function_library_;
  morph_library_ = from.morph_library_;
  // Owned functions are cloned again so that the copy owns its own; library functions stay shared
  // by index, as do both library pointers.
  functions_.clear();
  for (const FunctionEntry& entry : from.functions_) {
    functions_.push_back({entry.library_index, entry.own ? CloneObject(*entry.own) : nullptr});
  }
  viewport_half_width_ = from.viewport_half_width_;
  viewport_half_height_ = from.viewport_half_height_;
  camera_distance_ = from.camera_distance_;
  scale_on_ = from.scale_on_;
  rotation_on_ = from.rotation_on_;
  position_on_ = from.position_on_;
  scale_ = from.scale_;
  position_ = from.position_;
  angle_ = from.angle_;
  rotator_.Assign(&from.rotator_);
  bindings_ = from.bindings_;
  drivers_ = from.drivers_;
  evaluations_ = from.evaluations_;
  return true;
}

void Morph::SetDim(int dim) {
  // Dim must be 1, 2 or 3; anything else raises an error naming the morph.
  if (dim < 1 || dim > 3) {
    throw EffectError("[TKepMorph.SetDim]: Invalid morph " + Quoted(Name()) + " Dim " +
                      std::to_string(dim));
  }
  dim_ = dim;
}

void Morph::SetLibraries(MorphFuncLib* functions, MorphLib* morphs) {
  function_library_ = functions;
  morph_library_ = morphs;
}

// The index must name an item of the function library given to SetLibraries; with clone the morph
// gets its own copy, whose parameters can then change without touching the library's.
int Morph::AddFunction(int library_index, bool clone) {
  MorphFunc* function =
      function_library_ != nullptr ? function_library_->Item(library_index) : nullptr;
  if (function == nullptr) {
    throw EffectError("[TKepMorph.AddFunction]: Invalid function index " +
                      std::to_string(library_index) + " for morph " + Quoted(Name()));
  }
  functions_.push_back({library_index, clone ? CloneObject(*function) : nullptr});
  return FunctionCount() - 1;
}

MorphFunc* Morph::Function(int index) const {
  if (index < 0 || index >= FunctionCount()) return nullptr;
  const FunctionEntry& entry = functions_[static_cast<size_t>(index)];
  // An owned copy takes precedence; otherwise the entry is looked up in the library on each call.
  return entry.own ? entry.own.get() : function_library_->Item(entry.library_index);
}

int Morph::IndexOfFunction(std::string_view name) const {
  for (int i = 0; i < FunctionCount(); ++i) {
    if (Function(i)->Name() == name) return i;
  }
  return -1;
}

void Morph::SetPosition(const Vector3& position) {
  position_ = position;
  position_on_ = true;
}

void Morph::SetRotation(const Vector3& rotation) {
  // Only the first component is kept as the angle for one- and two-component values; the rotator
  // gets all three.
  angle_ = rotation[0];
  rotator_.SetRotation(rotation);
  rotation_on_ = true;
}

void Morph::SetScale(const Vector3& scale) {
  scale_ = scale;
  scale_on_ = true;
}

void Morph::SetProperty(const MorphProperty& property, const Vector3& value) {
  switch (property.kind) {
    case MorphProperty::Position:
      SetPosition(value);
      break;
    case MorphProperty::Rotation:
      SetRotation(value);
      break;
    case MorphProperty::Scale:
      SetScale(value);
      break;
    case MorphProperty::StartTime:
      start_time_ = SecondsToMs(value[0]);
      break;
    case MorphProperty::FunctionParam:
      Function(property.function)->SetParam(property.parameter, value);
      break;
  }
}

void Morph::AddDrivenBinding(const MorphProperty& property, int morph_index) {
  Morph* driver = morph_library_ != nullptr ? morph_library_->Item(morph_index) : nullptr;
  // A morph cannot drive itself, and the driver must already be in the morph library.
  if (driver == nullptr || driver == this) {
    throw EffectError("[TKepMorph.AddDrivenBinding]: Invalid driver morph index " +
                      std::to_string(morph_index) + " for morph " + Quoted(Name()));
  }
  size_t index = 0;
  while (index < drivers_.size() && drivers_[index].morph_index != morph_index) ++index;
  if (index == drivers_.size()) {
    // Drivers of drivers are evaluated too: keep the whole tree of them small.
    if (evaluations_ + driver->evaluations_ > kMaxEvaluations) {
      throw EffectError("[TKepMorph.AddDrivenBinding]: Morph " + Quoted(Name()) +
                        " is driven through more than " + std::to_string(kMaxEvaluations) +
                        " morphs");
    }
    evaluations_ += driver->evaluations_;
    drivers_.push_back({morph_index, Vector3()});
  }
  bindings_.push_back({property, true, static_cast<int>(index), Vector3(), Vector3()});
}

void Morph::AddRangeBinding(const MorphProperty& property, const Vector3& from, const Vector3& to) {
  bindings_.push_back({property, false, 0, from, to});
}

// Each range binding draws every component within dim_ on its own: from 0, to 10 and a draw of
// 0.25 give 2.5.
void Morph::ApplyRanges(core::RandomGenerator& random) {
  for (const Binding& binding : bindings_) {
    if (binding.driven) continue;
    Vector3 value;
    for (int i = 0; i < dim_; ++i) {
      const double r = random.RandomFraction();
      value[i] = static_cast<float>(binding.from[i] + r * (binding.to[i] - binding.from[i]));
    }
    SetProperty(binding.property, value);
  }
}

void Morph::ApplyDrivers(uint32_t t) {
  for (Driver& driver : drivers_) {
    Morph* morph = morph_library_->Item(driver.morph_index);
    // Each driver is evaluated at the same t with its own Dim, which in turn applies that driver's
    // own drivers.
    driver.last_value = morph->GetValue(t, false, morph->Dim());
  }
  for (const Binding& binding : bindings_) {
    if (!binding.driven) continue;
    const Vector3& value = drivers_[static_cast<size_t>(binding.driver)].last_value;
    if (binding.property.kind == MorphProperty::StartTime) {
      // A driven start time is the driver's value times 1000, rounded, so a value of 1.5 gives
      // 1500.
      start_time_ = RoundToUint32(1000.0 * value[0]);
    } else {
      SetProperty(binding.property, value);
    }
  }
}

Vector3 Morph::GetValue(uint32_t t, bool derivative, int components) {
  // Drivers run first so that a driven start time or function parameter is current before the
  // local time and the sum are computed.
  if (!drivers_.empty()) ApplyDrivers(t);
  // The arithmetic is unsigned: with t 100, start 500 and offset 0, the local time wraps to
  // 4294966896.
  const uint32_t local_time = t - start_time_ + time_offset_;

  Vector3 value;
  for (int f = 0; f < FunctionCount(); ++f) {
    const MorphFunc* function = Function(f);
    const Vector3 part = function->GetValue(local_time, derivative);
    // Functions add up weighted, then scale, rotation and position apply in that order.
    for (int i = 0; i < components; ++i) value[i] += part[i] * function->Weight();
  }
  if (scale_on_) {
    for (int i = 0; i < components; ++i) value[i] *= scale_[i];
  }
  if (rotation_on_) {
    if (components == 1) {
      value[0] *= std::cos(angle_);
    } else if (components == 2) {
      value = TurnInPlane(value, angle_);
    } else {
      value = rotator_.Rotate(value);
    }
  }
  // A slope does not move with the morph's place.
  if (position_on_ && !derivative) {
    for (int i = 0; i < components; ++i) value[i] += position_[i];
  }
  return KeepComponents(value, components);
}

Vector3 Morph::GetProjectedValue(uint32_t t) {
  const Vector3 point = GetValue(t, false, 3);
  // Perspective divide: camera distance 100 and depth 100 give k 0.5, so x 10 lands 5 right of the
  // viewport centre, and y is subtracted from half the height.
  const float k = camera_distance_ / (point[2] + camera_distance_);
  return {point[0] * k + static_cast<float>(viewport_half_width_),
          static_cast<float>(viewport_half_height_) - point[1] * k};
}

int AddMorphToLib(MorphLib* library, std::unique_ptr<Morph> morph) {
  if (library == nullptr) throw EffectError("[AddMorphToLib]: Library reference is invalid");
  if (morph == nullptr) throw EffectError("[AddMorphToLib]: Morph reference is invalid");
  // When the name is already present, the earlier morph is kept, the new one is destroyed and the
  // existing index is returned.
  const int existing = library->IndexOfName(morph->Name());
  if (existing >= 0) return existing;
  return library->Add(std::move(morph));
}

}  // namespace sw::fx
