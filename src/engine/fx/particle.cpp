#include "engine/fx/particle.h"

#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/particle_template.h"
#include "engine/ui/random.h"

namespace sw::fx {

namespace {

bool OutsideLiveRange(const Vector3& value, const ParameterType& type) {
  for (int i = 0; i < type.dim; ++i) {
    if (value[i] < type.live_min[i] || value[i] > type.live_max[i]) return true;
  }
  return false;
}

}  // namespace

TKepParticle::TKepParticle(const TKepParticleTemplate* particle_template,
                           TKepParticleSystem* system)
    : TKepBaseObject(kClassName),
      template_(particle_template),
      system_(system),
      values_(static_cast<size_t>(particle_template->ParameterCount())) {}

bool TKepParticle::Assign(const TKepBaseObject* source) {
  if (!TKepBaseObject::Assign(source)) return false;
  const auto& from = static_cast<const TKepParticle&>(*source);
  template_ = from.template_;
  system_ = from.system_;
  birth_time_ = from.birth_time_;
  current_time_ = from.current_time_;
  birth_offset_ = from.birth_offset_;
  dead_ = from.dead_;
  values_.clear();
  for (const Slot& slot : from.values_) {
    values_.push_back({slot.value, slot.own_morph ? CloneObject(*slot.own_morph) : nullptr});
  }
  return true;
}

const Vector3* TKepParticle::ValueByName(std::string_view name) const {
  const int index = template_->IndexOfParameter(name);
  return index >= 0 ? &Value(index) : nullptr;
}

TKepMorph* TKepParticle::MorphOf(int index) const {
  const Slot& slot = values_[static_cast<size_t>(index)];
  if (slot.own_morph) return slot.own_morph.get();
  return system_->Effect()->Morphs().Item(template_->Parameter(index).morph);
}

void TKepParticle::Initialise(uint32_t birth_time, uint32_t birth_offset) {
  birth_time_ = current_time_ = birth_time;
  birth_offset_ = birth_offset;
  TKepParticleEffect& effect = *system_->Effect();
  for (int i = 0; i < ValueCount(); ++i) {
    const ParameterType& type = template_->Parameter(i);
    Slot& slot = values_[static_cast<size_t>(i)];
    if (type.cloned_morph && type.morph >= 0) {
      slot.own_morph = CloneObject(*effect.Morphs().Item(type.morph));
      slot.own_morph->ApplyRanges(effect.Random());
      // Set before the init morphs, so that they may move the particle's start.
      slot.own_morph->SetStartTime(birth_time);
      slot.own_morph->SetTimeOffset(i == 0 ? birth_offset : 0);
    }
    ApplyInitMorphs(i);
    // Later parameters' init morphs may read this value.
    slot.value = Evaluate(i, birth_time);
    if (i == 0) slot.value = KeepComponents(slot.value + system_->Settings.Position, type.dim);
  }
}

void TKepParticle::ApplyInitMorphs(int index) {
  const ParameterType& type = template_->Parameter(index);
  TKepParticleEffect& effect = *system_->Effect();
  TKepMorph* own = values_[static_cast<size_t>(index)].own_morph.get();
  for (const InitMorph& init : type.init_morphs) {
    TKepMorph& target =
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
          TKepMorph& morph = *effect.Morphs().Item(source.index);
          target.SetProperty(setting.property, morph.GetValue(birth_time_, false, morph.Dim()));
          break;
        }
        case InitSource::Range: {
          Vector3 value;
          for (int i = 0; i < target.Dim(); ++i) {
            const double r = effect.Random().RandomFraction();
            value[i] = static_cast<float>(source.low[i] + r * (source.high[i] - source.low[i]));
          }
          target.SetProperty(setting.property, value);
          break;
        }
        case InitSource::Constant:
          target.SetProperty(setting.property, source.low);
          break;
      }
    }
  }
}

Vector3 TKepParticle::Evaluate(int index, uint32_t t) {
  TKepMorph* morph = MorphOf(index);
  if (morph == nullptr) return Vector3();
  if (!values_[static_cast<size_t>(index)].own_morph) {
    // A shared morph serves every particle in turn: give it this particle's times.
    morph->SetStartTime(birth_time_);
    morph->SetTimeOffset(index == 0 ? birth_offset_ : 0);
  }
  return morph->ValueFor(t, template_->Parameter(index).dim);
}

void TKepParticle::Update(uint32_t t) {
  current_time_ = t;
  for (int i = 0; i < ValueCount(); ++i) {
    const ParameterType& type = template_->Parameter(i);
    Vector3 value = Evaluate(i, t);
    if (type.has_live_range && OutsideLiveRange(value, type)) {
      dead_ = true;
      return;
    }
    if (i == 0) value = KeepComponents(value + system_->Settings.Position, type.dim);
    values_[static_cast<size_t>(i)].value = value;
  }
}

}  // namespace sw::fx
