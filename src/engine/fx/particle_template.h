// What every particle of a kind carries: an ordered list of parameters, each driven by a morph
// of the effect, prepared at birth by init morphs and kept alive within an optional range.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/xml_tag.h"
#include "engine/fx/base_object.h"
#include "engine/fx/morph.h"
#include "engine/fx/vector3.h"

namespace sw::fx {

class ParticleEffect;

// Where an init morph's setting takes its value at a particle's birth.
struct InitSource {
  enum Kind : uint8_t { Parameter, Morph, Range, Constant, BirthTime };
  Kind kind = Constant;
  int index = 0;  // Parameter: of this template; Morph: of the effect
  Vector3 low;    // Constant: the value; Range: one end
  Vector3 high;   // Range: the other end
};

struct InitSetting {
  MorphProperty property;
  InitSource source;
};

// Settings given at birth to a morph of the effect (to the particle's own copy when it is the
// parameter's cloned morph).
struct InitMorph {
  int morph = 0;
  std::vector<InitSetting> settings;
};

struct ParameterType {
  std::string name;
  int dim = 1;
  int morph = -1;  // in the effect's morph library; -1: the value stays 0
  bool cloned_morph = false;
  std::vector<InitMorph> init_morphs;
  bool has_live_range = false;
  Vector3 live_min, live_max;
};

class ParticleTemplate final : public BaseObject {
 public:
  static constexpr const char* kClassName = "TKepParticleTemplate";
  ParticleTemplate() : BaseObject(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override {
    return std::make_unique<ParticleTemplate>();
  }
  bool Assign(const BaseObject* source) override;

  ParticleEffect* Effect() const { return effect_; }
  void SetEffect(ParticleEffect* effect) { effect_ = effect; }

  int ParameterCount() const { return static_cast<int>(parameters_.size()); }
  const ParameterType& Parameter(int index) const {
    return parameters_[static_cast<size_t>(index)];
  }
  int IndexOfParameter(std::string_view name) const;
  void AddParameter(ParameterType parameter) { parameters_.push_back(std::move(parameter)); }

  // Reads one child of a <Particle> tag, naming morphs of the effect.
  void AddParamTypeByTag(const core::XmlTag& tag);

 private:
  InitMorph ReadInitMorph(const core::XmlTag& tag) const;
  InitSetting ReadInitSetting(const core::XmlTag& tag, const Morph& morph) const;

  ParticleEffect* effect_ = nullptr;
  std::vector<ParameterType> parameters_;
};

class ParticleTemplateLib final : public TypedCollection<ParticleTemplate> {
 public:
  static constexpr const char* kClassName = "TKepParticleTemplateLib";
  ParticleTemplateLib() : TypedCollection(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override {
    return std::make_unique<ParticleTemplateLib>();
  }
};

}  // namespace sw::fx
