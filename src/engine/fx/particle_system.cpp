/*
 * Runs one particle system of an effect. Init resets emission and throws the initial batch, which
 * may be spaced along the template's position path. Each Update ages the live particles, removes
 * dead ones and then throws more when MayThrow allows it. MayThrow enforces the throw interval and
 * a cap of the smaller of max_particles and kMaxLiveParticles. Template and current time come from
 * the effect, so SetEffect must precede Init and Update.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <string>

#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_template.h"
#include "engine/fx/piecewise_func.h"

namespace sw::fx {

namespace {

// The first motion path of the morph that drives the template's "Position" parameter.
const PiecewiseFunc* PositionPath(const ParticleTemplate& particle_template,
                                  const MorphLib& morphs) {
  const int position = particle_template.IndexOfParameter("Position");
  if (position < 0) return nullptr;
  const Morph* morph = morphs.Item(particle_template.Parameter(position).morph);
  if (morph == nullptr) return nullptr;
  // Only the first function that is a PiecewiseFunc counts; other function kinds are skipped.
  for (int i = 0; i < morph->FunctionCount(); ++i) {
    if (auto* path = dynamic_cast<const PiecewiseFunc*>(morph->Function(i))) return path;
  }
  return nullptr;
}

}  // namespace

bool ParticleSystem::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  const auto& from = static_cast<const ParticleSystem&>(*source);
  // The copy keeps pointing at the source's effect until SetEffect re-points it.
  effect_ = from.effect_;
  template_index_ = from.template_index_;
  settings = from.settings;
  // Particles and emission state are not copied, so the copy's first Update may throw at once.
  particles_.clear();
  last_throw_.reset();
  burst_start_.reset();
  in_burst_ = false;
  throws_in_burst_ = 0;
  return true;
}

const ParticleTemplate& ParticleSystem::Template() const {
  return *effect_->Templates().Item(template_index_);
}

Particle* ParticleSystem::ParticleAt(int index) const {
  if (index < 0 || index >= ParticleCount()) return nullptr;
  return particles_[static_cast<size_t>(index)].get();
}

bool ParticleSystem::Init() {
  last_throw_.reset();
  burst_start_.reset();
  in_burst_ = false;
  throws_in_burst_ = 0;
  // With no initial particles, the divisor is never applied either.
  if (settings.init_particles <= 0) return true;
  if (settings.init_interval_divisor > 0) {
    if (const PiecewiseFunc* path = PositionPath(Template(), effect_->Morphs())) {
      // Integer division. Example: a 3000 ms path with divisor 4 gives 750 ms, which overwrites
      // the configured init_interval.
      settings.init_interval =
          path->TotalDuration() / static_cast<uint32_t>(settings.init_interval_divisor);
    }
  }
  Throw(settings.init_particles, settings.init_interval);
  return true;
}

void ParticleSystem::Throw(int32_t count, uint32_t spacing) {
  const uint32_t now = effect_->CurrentTime();
  for (int32_t k = 0; k < count; ++k) {
    // Names run on from the list size. Example: with three particles held, the next is the
    // system's name followed by "3".
    auto particle = std::make_unique<Particle>(&Template(), this);
    particle->SetName(Name() + std::to_string(particles_.size()));
    // The k-th particle starts k * spacing ms along its path: with spacing 750 the births sit at
    // 0, 750 and 1500.
    particle->Initialise(now, static_cast<uint32_t>(k) * spacing);
    particles_.push_back(std::move(particle));
    // Updated at once, so a new particle has a state before the next tick.
    particles_.back()->Update(now);
  }
  // Recorded even when count is 0, which restarts the throw interval.
  last_throw_ = now;
}

bool ParticleSystem::MayThrow(uint32_t t) const {
  // A throw_interval of 0 stops all throws, bursts included. The sum is taken in 64 bits so it
  // cannot overflow. Example: 95 live, 10 per throw, cap 100 gives 105 > 100, so no partial throw
  // happens.
  return settings.throw_interval > 0 &&
         (!last_throw_ || t - *last_throw_ >= settings.throw_interval) &&
         int64_t{ParticleCount()} + settings.particles_per_throw <=
             std::min<int64_t>(settings.max_particles, kMaxLiveParticles);
}

void ParticleSystem::Update(uint32_t t) {
  for (const auto& particle : particles_) {
    if (particle->Dead()) continue;
    particle->Update(t);
    // Age is the particle's own current time minus its birth; it dies only when strictly older
    // than max_lifetime.
    if (settings.max_lifetime > 0 &&
        particle->CurrentTime() - particle->BirthTime() > settings.max_lifetime) {
      particle->Kill();
    }
  }
  RemoveDead();

  if (settings.emission_interval > 0) {
    // A burst opens when none is open and either none has happened yet or emission_interval ms
    // have passed since the last one closed.
    if (!in_burst_ && (!burst_start_ || t - *burst_start_ >= settings.emission_interval)) {
      in_burst_ = true;
      throws_in_burst_ = 0;
    }
    if (in_burst_ && MayThrow(t)) {
      Throw(settings.particles_per_throw, 0);
      // burst_start_ takes the closing time, so the interval counts from the end of a burst. If
      // throws_per_emission <= 0, a burst closes after its first throw.
      if (++throws_in_burst_ >= settings.throws_per_emission) {
        in_burst_ = false;
        burst_start_ = t;
      }
    }
  } else if (MayThrow(t)) {
    Throw(settings.particles_per_throw, 0);
  }
}

void ParticleSystem::RemoveDead() {
  // As if each dead particle were taken out in turn, the later ones moving up, while the list
  // holds more than MinParticles.
  size_t kept = 0;
  size_t count = particles_.size();
  for (size_t i = 0; i < particles_.size(); ++i) {
    // `count` is the size the list would have after the removals so far. Example: 5 particles, 3
    // dead, min 3: two dead ones go (5 to 4 to 3), and the third stays.
    if (particles_[i]->Dead() && int64_t(count) > settings.min_particles) {
      particles_[i].reset();
      --count;
      continue;
    }
    // Compacts in place and keeps the survivors in their order.
    if (kept != i) particles_[kept] = std::move(particles_[i]);
    ++kept;
  }
  particles_.resize(kept);
}

bool ParticleSystemLib::Init() {
  // The result of each system's Init is not checked.
  for (int i = 0; i < Count(); ++i) Item(i)->Init();
  return true;
}

}  // namespace sw::fx
