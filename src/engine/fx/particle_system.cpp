#include "engine/fx/particle_system.h"

#include <algorithm>
#include <string>

#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_template.h"
#include "engine/fx/piecewise_func.h"

namespace sw::fx {

namespace {

// The first motion path of the morph that drives the template's "Position" parameter.
const TKepPiecewiseFunc* PositionPath(const TKepParticleTemplate& particle_template,
                                      const TKepMorphLib& morphs) {
  const int position = particle_template.IndexOfParameter("Position");
  if (position < 0) return nullptr;
  const TKepMorph* morph = morphs.Item(particle_template.Parameter(position).morph);
  if (morph == nullptr) return nullptr;
  for (int i = 0; i < morph->FunctionCount(); ++i) {
    if (auto* path = dynamic_cast<const TKepPiecewiseFunc*>(morph->Function(i))) return path;
  }
  return nullptr;
}

}  // namespace

bool TKepParticleSystem::Assign(const TKepBaseObject* source) {
  if (!TKepBaseObject::Assign(source)) return false;
  const auto& from = static_cast<const TKepParticleSystem&>(*source);
  effect_ = from.effect_;
  template_index_ = from.template_index_;
  Settings = from.Settings;
  particles_.clear();
  last_throw_.reset();
  burst_start_.reset();
  in_burst_ = false;
  throws_in_burst_ = 0;
  return true;
}

const TKepParticleTemplate& TKepParticleSystem::Template() const {
  return *effect_->Templates().Item(template_index_);
}

TKepParticle* TKepParticleSystem::Particle(int index) const {
  if (index < 0 || index >= ParticleCount()) return nullptr;
  return particles_[static_cast<size_t>(index)].get();
}

bool TKepParticleSystem::Init() {
  last_throw_.reset();
  burst_start_.reset();
  in_burst_ = false;
  throws_in_burst_ = 0;
  if (Settings.InitParticles <= 0) return true;
  if (Settings.InitIntervalDivisor > 0) {
    if (const TKepPiecewiseFunc* path = PositionPath(Template(), effect_->Morphs())) {
      Settings.InitInterval =
          path->TotalDuration() / static_cast<uint32_t>(Settings.InitIntervalDivisor);
    }
  }
  Throw(Settings.InitParticles, Settings.InitInterval);
  return true;
}

void TKepParticleSystem::Throw(int32_t count, uint32_t spacing) {
  const uint32_t now = effect_->CurrentTime();
  for (int32_t k = 0; k < count; ++k) {
    auto particle = std::make_unique<TKepParticle>(&Template(), this);
    particle->SetName(Name() + std::to_string(particles_.size()));
    particle->Initialise(now, static_cast<uint32_t>(k) * spacing);
    particles_.push_back(std::move(particle));
    particles_.back()->Update(now);
  }
  last_throw_ = now;
}

bool TKepParticleSystem::MayThrow(uint32_t t) const {
  return Settings.ThrowInterval > 0 &&
         (!last_throw_ || t - *last_throw_ >= Settings.ThrowInterval) &&
         int64_t{ParticleCount()} + Settings.ParticlesPerThrow <=
             std::min<int64_t>(Settings.MaxParticles, kMaxLiveParticles);
}

void TKepParticleSystem::Update(uint32_t t) {
  for (const auto& particle : particles_) {
    if (particle->Dead()) continue;
    particle->Update(t);
    if (Settings.MaxLifetime > 0 &&
        particle->CurrentTime() - particle->BirthTime() > Settings.MaxLifetime) {
      particle->Kill();
    }
  }
  RemoveDead();

  if (Settings.EmissionInterval > 0) {
    if (!in_burst_ && (!burst_start_ || t - *burst_start_ >= Settings.EmissionInterval)) {
      in_burst_ = true;
      throws_in_burst_ = 0;
    }
    if (in_burst_ && MayThrow(t)) {
      Throw(Settings.ParticlesPerThrow, 0);
      if (++throws_in_burst_ >= Settings.ThrowsPerEmission) {
        in_burst_ = false;
        burst_start_ = t;
      }
    }
  } else if (MayThrow(t)) {
    Throw(Settings.ParticlesPerThrow, 0);
  }
}

void TKepParticleSystem::RemoveDead() {
  // As if each dead particle were taken out in turn, the later ones moving up, while the list
  // holds more than MinParticles.
  size_t kept = 0;
  size_t count = particles_.size();
  for (size_t i = 0; i < particles_.size(); ++i) {
    if (particles_[i]->Dead() && int64_t(count) > Settings.MinParticles) {
      particles_[i].reset();
      --count;
      continue;
    }
    if (kept != i) particles_[kept] = std::move(particles_[i]);
    ++kept;
  }
  particles_.resize(kept);
}

bool TKepParticleSystemLib::Init() {
  for (int i = 0; i < Count(); ++i) Item(i)->Init();
  return true;
}

}  // namespace sw::fx
