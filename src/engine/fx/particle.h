// One particle: a value for each parameter of its template, evaluated from morphs every tick.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/fx/base_object.h"
#include "engine/fx/morph.h"
#include "engine/fx/vector3.h"

namespace sw::fx {

class ParticleSystem;
class ParticleTemplate;

class Particle final : public BaseObject {
 public:
  static constexpr const char* kClassName = "TKepParticle";
  Particle() : BaseObject(kClassName) {}
  Particle(const ParticleTemplate* particle_template, ParticleSystem* system);
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<Particle>(); }
  bool Assign(const BaseObject* source) override;

  // Born at `birth_time`, `birth_offset` ms ahead along its path: copies its cloned morphs,
  // applies the init morphs and gives every parameter its first value.
  void Initialise(uint32_t birth_time, uint32_t birth_offset);
  // Evaluates every parameter at t; leaving a live range kills the particle.
  virtual void Update(uint32_t t);

  uint32_t BirthTime() const { return birth_time_; }
  uint32_t CurrentTime() const { return current_time_; }
  uint32_t BirthOffset() const { return birth_offset_; }
  bool Dead() const { return dead_; }
  void Kill() { dead_ = true; }

  // By position in the template: position, opacity, colour, colour strength, frame, ...
  int ValueCount() const { return static_cast<int>(values_.size()); }
  const Vector3& Value(int index) const { return values_[static_cast<size_t>(index)].value; }
  // None when the template has no parameter of that name.
  const Vector3* ValueByName(std::string_view name) const;

 private:
  struct Slot {
    Vector3 value;
    std::unique_ptr<Morph> own_morph;  // when the parameter's morph is cloned
  };

  Morph* MorphOf(int index) const;
  // The parameter's value before the live range and the system's position.
  Vector3 Evaluate(int index, uint32_t t);
  void ApplyInitMorphs(int index);

  const ParticleTemplate* template_ = nullptr;
  ParticleSystem* system_ = nullptr;
  uint32_t birth_time_ = 0;
  uint32_t current_time_ = 0;
  uint32_t birth_offset_ = 0;
  bool dead_ = false;
  std::vector<Slot> values_;
};

}  // namespace sw::fx
