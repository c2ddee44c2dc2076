/*
 * Holds one effect's four libraries and drives them. LoadFromText parses the XML into a scratch
 * effect and takes over its libraries by swapping pointers, while Assign copies another effect's
 * libraries; both end in AdoptLibraries, so every morph, template and system points back at this
 * effect. SetStartTime has to come before Update, because Update ignores earlier times. Init
 * starts the systems. Each Update advances every system, sums their particle counts and decides
 * whether the effect is finished.
 */
#include "engine/fx/particle_effect.h"

#include <istream>
#include <iterator>
#include <string>

#include "engine/core/xml_parser.h"
#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"

namespace sw::fx {

ParticleEffect::ParticleEffect(core::RandomGenerator& random)
    : BaseObject(kClassName),
      random_(random),
      functions_(std::make_unique<MorphFuncLib>()),
      morphs_(std::make_unique<MorphLib>()),
      templates_(std::make_unique<ParticleTemplateLib>()),
      systems_(std::make_unique<ParticleSystemLib>()) {}

bool ParticleEffect::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  // The cast does not check the type: it relies on BaseObject::Assign having returned true for
  // this source.
  const auto& from = static_cast<const ParticleEffect&>(*source);
  start_time_ = from.start_time_;
  current_time_ = from.current_time_;
  total_particles_ = 0;
  has_lifetime_ = from.has_lifetime_;
  lifetime_ = from.lifetime_;
  has_min_particles_ = from.has_min_particles_;
  min_particles_ = from.min_particles_;
  finished_ = false;
  // The && chain stops at the first library that fails to copy, and the later libraries keep their
  // old items; AdoptLibraries still runs, so whatever is held points at this effect.
  const bool copied =
      functions_->Assign(from.functions_.get()) && morphs_->Assign(from.morphs_.get()) &&
      templates_->Assign(from.templates_.get()) && systems_->Assign(from.systems_.get());
  AdoptLibraries();
  return copied;
}

void ParticleEffect::AdoptLibraries() {
  for (int i = 0; i < morphs_->Count(); ++i) {
    // Morphs are given this effect's function and morph libraries directly, not the effect itself.
    morphs_->Item(i)->SetLibraries(functions_.get(), morphs_.get());
  }
  for (int i = 0; i < templates_->Count(); ++i) templates_->Item(i)->SetEffect(this);
  for (int i = 0; i < systems_->Count(); ++i) systems_->Item(i)->SetEffect(this);
}

void ParticleEffect::LoadFromStream(std::istream& stream) {
  // Reads every remaining character of the stream, whitespace included.
  const std::string text((std::istreambuf_iterator<char>(stream)),
                         std::istreambuf_iterator<char>());
  LoadFromText(text);
}

void ParticleEffect::LoadFromText(std::string_view text) {
  // Both entry points end here, so the message carries the LoadFromStream tag either way.
  if (text.empty()) {
    throw EffectError("[TKepParticleEffect.LoadFromStream]: Invalid effect " + Quoted(Name()));
  }
  core::XmlParser parser;
  parser.LoadFromText(text);
  // Built apart and taken over whole, so that a fault leaves this effect as it was.
  ParticleEffect loaded(random_);
  loaded.SetName(Name());
  // If AnalyzeXML throws, `loaded` is destroyed and none of the assignments below run.
  loaded.AnalyzeXML(parser);

  SetName(loaded.Name());
  has_lifetime_ = loaded.has_lifetime_;
  lifetime_ = loaded.lifetime_;
  has_min_particles_ = loaded.has_min_particles_;
  min_particles_ = loaded.min_particles_;
  finished_ = false;
  total_particles_ = 0;
  // The old libraries move into `loaded` and are destroyed with it on return; start and current
  // time are left as they were.
  functions_.swap(loaded.functions_);
  morphs_.swap(loaded.morphs_);
  templates_.swap(loaded.templates_);
  systems_.swap(loaded.systems_);
  // The swapped-in items still point at `loaded`, which is about to be destroyed, so they must be
  // re-pointed here.
  AdoptLibraries();
}

void ParticleEffect::SetStartTime(uint32_t t) {
  start_time_ = t;
  current_time_ = t;
  finished_ = false;
  for (int i = 0; i < morphs_->Count(); ++i) morphs_->Item(i)->SetStartTime(t);
}

void ParticleEffect::SetLifetime(uint32_t ms) {
  lifetime_ = ms;
  // Passing kNoLifetime clears the flag, so Update falls back to the particle floor.
  has_lifetime_ = ms != kNoLifetime;
}

bool ParticleEffect::Init() {
  return systems_->Init();
}

void ParticleEffect::Update(uint32_t t) {
  if (t < start_time_) return;
  current_time_ = t;
  int64_t total = 0;
  for (int i = 0; i < systems_->Count(); ++i) {
    ParticleSystem& system = *systems_->Item(i);
    system.Update(t);
    total += system.ParticleCount();
  }
  // Summed in 64 bits so that many systems cannot overflow the sum while adding; the total is only
  // narrowed at the end.
  total_particles_ = static_cast<int>(total);
  if (has_lifetime_) {
    // The subtraction cannot wrap, because t >= start_time_ here. Example: start 1000, lifetime
    // 500: finished from t = 1500 on.
    finished_ = t - start_time_ >= lifetime_;
  } else {
    // Without a lifetime the effect finishes once all systems together hold at most MinParticles;
    // with no minimum set it never finishes on its own.
    finished_ = has_min_particles_ && total <= min_particles_;
  }
}

ParticleSystem* ParticleEffect::System(std::string_view name) const {
  return systems_->Item(systems_->IndexOfName(name));
}

MorphFunc* ParticleEffect::Function(std::string_view name) const {
  return functions_->Item(functions_->IndexOfName(name));
}

Morph* ParticleEffect::MorphByName(std::string_view name) const {
  return morphs_->Item(morphs_->IndexOfName(name));
}

}  // namespace sw::fx
