// A particle system throws particles of one template: some at its start, then one throw per
// interval, optionally in bursts, and removes the dead ones.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/base_object.h"
#include "engine/fx/particle.h"
#include "engine/fx/vector3.h"

namespace sw::fx {

class ParticleEffect;
class ParticleTemplate;

struct ParticleSystemSettings {
  int32_t init_particles = 0;         // thrown when the system starts
  uint32_t init_interval = 0;         // ms between the births of the initial particles
  int32_t init_interval_divisor = 0;  // "/N": the interval is the position path's duration / N
  int32_t min_particles = 0;          // dead particles are removed only while there are more
  int32_t max_particles = std::numeric_limits<int32_t>::max();
  uint32_t max_lifetime = 0;    // ms; 0: particles do not age out
  uint32_t throw_interval = 0;  // ms; 0: no throws
  int32_t particles_per_throw = 0;
  uint32_t emission_interval = 0;  // ms between bursts; 0: no bursts
  int32_t throws_per_emission = 0;
  int32_t frame_count = 0;  // frames of the particle picture
  std::string resource;     // the picture each particle is drawn with
  int32_t output_mode = 0;  // 0 normal, 1 additive, 2 shader
  Vector3 position;         // added to every particle's first parameter
};

class ParticleSystem final : public BaseObject {
 public:
  static constexpr const char* kClassName = "TKepParticleSystem";
  // Whatever MaxParticles says, a system never holds more: a file cannot make it take all
  // memory.
  static constexpr int64_t kMaxLiveParticles = 100000;

  ParticleSystem() : BaseObject(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<ParticleSystem>(); }
  // Copies the settings and the template; the copy starts without particles.
  bool Assign(const BaseObject* source) override;

  ParticleEffect* Effect() const { return effect_; }
  void SetEffect(ParticleEffect* effect) { effect_ = effect; }
  // Index of the template in the effect's template library.
  int TemplateIndex() const { return template_index_; }
  void SetTemplateIndex(int index) { template_index_ = index; }
  const ParticleTemplate& Template() const;

  ParticleSystemSettings settings;

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  Particle* ParticleAt(int index) const;

  // Starts the system: emission begins afresh and the initial particles are thrown.
  bool Init() override;
  void Update(uint32_t t);

 private:
  // Throws `count` particles at the effect's current time, `spacing` ms apart along their
  // paths.
  void Throw(int32_t count, uint32_t spacing);
  bool MayThrow(uint32_t t) const;
  void RemoveDead();

  ParticleEffect* effect_ = nullptr;
  int template_index_ = 0;
  std::vector<std::unique_ptr<Particle>> particles_;

  // Emission: none of it yet means the first throw and burst are due at once.
  std::optional<uint32_t> last_throw_;
  std::optional<uint32_t> burst_start_;
  bool in_burst_ = false;
  int32_t throws_in_burst_ = 0;
};

class ParticleSystemLib final : public TypedCollection<ParticleSystem> {
 public:
  static constexpr const char* kClassName = "TKepParticleSystemLib";
  ParticleSystemLib() : TypedCollection(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override {
    return std::make_unique<ParticleSystemLib>();
  }
  // Starts every system.
  bool Init() override;
};

}  // namespace sw::fx
