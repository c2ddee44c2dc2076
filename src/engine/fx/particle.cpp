/*
 * A particle keeps one slot per template parameter, holding the latest value and, when the
 * template marks the parameter's morph as cloned, the particle's own copy of that morph.
 * Initialise copies and randomises those morphs, runs the init morphs and evaluates the parameters
 * in order, so later init morphs can read earlier values. Update evaluates them again each tick
 * and marks the particle dead once a live-ranged value leaves its range. A shared morph serves
 * every particle, so it is given this particle's times before each evaluation. Parameter 0 is the
 * position and has the system's position added.
 */
#include "engine/fx/particle.h"

#include "engine/core/random.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/particle_template.h"

namespace sw::fx {

namespace {

bool OutsideLiveRange(const Vector3& value, const ParameterType& type) {
  // Only the first `dim` components are tested, and values equal to a bound still count as inside.
  for (int i = 0; i < type.dim; ++i) {
    if (value[i] < type.live_min[i] || value[i] > type.live_max[i]) return true;
  }
  return false;
}

}  // namespace

Particle::Particle(const ParticleTemplate* particle_template, ParticleSystem* system)
    : BaseObject(kClassName),
      template_(particle_template),
      system_(system),
      values_(static_cast<size_t>(particle_template->ParameterCount())) {}

bool Particle::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  const auto& from = static_cast<const Particle&>(*source);
  template_ = from.template_;
  system_ = from.system_;
  birth_time_ = from.birth_time_;
  current_time_ = from.current_time_;
  birth_offset_ = from.birth_offset_;
  dead_ = from.dead_;
  values_.clear();
  // Own morphs are deep-copied so that two particles never share one.
  for (const Slot& slot : from.values_) {
    values_.push_back({slot.value, slot.own_morph ? CloneObject(*slot.own_morph) : nullptr});
  }
  return true;
}

const Vector3* Particle::ValueByName(std::string_view name) const {
  const int index = template_->IndexOfParameter(name);
  return index >= 0 ? &Value(index) : nullptr;
}

Morph* Particle::MorphOf(int index) const {
  const Slot& slot = values_[static_cast<size_t>(index)];
  if (slot.own_morph) return slot.own_morph.get();
  // Without an own copy, the parameter reads the effect's shared morph at the template's index.
  return system_->Effect()->Morphs().Item(template_->Parameter(index).morph);
}

void Particle::Initialise(uint32_t birth_time, uint32_t birth_offset) {
  birth_time_ = current_time_ = birth_time;
  birth_offset_ = birth_offset;
  ParticleEffect& effect = *system_->Effect();
  for (int i = 0; i < ValueCount(); ++i) {
    const ParameterType& type = template_->Parameter(i);
    Slot& slot = values_[static_cast<size_t>(i)];
    if (type.cloned_morph && type.morph >= 0) {
      slot.own_morph = CloneObject(*effect.Morphs().Item(type.morph));
      // Range bindings are drawn here, once per particle, from the effect's random generator.
      slot.own_morph->ApplyRanges(effect.Random());
      // Set before the init morphs, so that they may move the particle's start.
      slot.own_morph->SetStartTime(birth_time);
      // Only parameter 0, the position, is thrown ahead by the birth offset.
      slot.own_morph->SetTimeOffset(i == 0 ? birth_offset : 0);
    }
    ApplyInitMorphs(i);
    // Later parameters' init morphs may read this value.
    slot.value = Evaluate(i, birth_time);
    // Parameter 0 is offset by the system's position.
    if (i == 0) slot.value = KeepComponents(slot.value + system_->settings.position, type.dim);
  }
}

void Particle::ApplyInitMorphs(int index) {
  const ParameterType& type = template_->Parameter(index);
  ParticleEffect& effect = *system_->Effect();
  Morph* own = values_[static_cast<size_t>(index)].own_morph.get();
  for (const InitMorph& init : type.init_morphs) {
    // An init morph aimed at the parameter's own morph goes to the particle's copy when there is
    // one; otherwise it changes the shared morph and so affects every particle that uses it.
    Morph& target =
        init.morph == type.morph && own != nullptr ? *own : *effect.Morphs().Item(init.morph);
    for (const InitSetting& setting : init.settings) {
      const InitSource& source = setting.source;
      switch (source.kind) {
        case InitSource::BirthTime:
          target.SetStartTime(birth_time_);
          break;
        case InitSource::Parameter:
          target.SetProperty(setting.property, Value(source.index));
          break;
        case InitSource::Morph: {
          Morph& morph = *effect.Morphs().Item(source.index);
          // A morph source is read at the birth time with all of its own Dim components.
          target.SetProperty(setting.property, morph.GetValue(birth_time_, false, morph.Dim()));
          break;
        }
        case InitSource::Range: {
          Vector3 value;
          // Each component is drawn on its own: low 0, high 10 and r = 0.25 give 2.5.
          for (int i = 0; i < target.Dim(); ++i) {
            const double r = effect.Random().RandomFraction();
            value[i] = static_cast<float>(source.low[i] + r * (source.high[i] - source.low[i]));
          }
          target.SetProperty(setting.property, value);
          break;
        }
        // A constant source keeps its value in `low`.
        case InitSource::Constant:
          target.SetProperty(setting.property, source.low);
          break;
      }
    }
  }
}

Vector3 Particle::Evaluate(int index, uint32_t t) {
  Morph* morph = MorphOf(index);
  if (morph == nullptr) return Vector3();
  if (!values_[static_cast<size_t>(index)].own_morph) {
    // A shared morph serves every particle in turn: give it this particle's times.
    morph->SetStartTime(birth_time_);
    morph->SetTimeOffset(index == 0 ? birth_offset_ : 0);
  }
  // ValueFor gives the projection when a 3-component morph drives a 2-component parameter.
  return morph->ValueFor(t, template_->Parameter(index).dim);
}

void Particle::Update(uint32_t t) {
  current_time_ = t;
  for (int i = 0; i < ValueCount(); ++i) {
    const ParameterType& type = template_->Parameter(i);
    Vector3 value = Evaluate(i, t);
    if (type.has_live_range && OutsideLiveRange(value, type)) {
      dead_ = true;
      // Returning here leaves this parameter and every later one at their previous values.
      return;
    }
    // The system's position is added after the live-range test, so the range is checked against
    // the morph's own value.
    if (i == 0) value = KeepComponents(value + system_->settings.position, type.dim);
    values_[static_cast<size_t>(i)].value = value;
  }
}

}  // namespace sw::fx
