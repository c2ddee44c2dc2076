// A particle effect: the functions, morphs, particle templates and particle systems of one
// effect file, started at a time and updated every tick until it is finished.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string_view>

#include "engine/fx/base_object.h"
#include "engine/fx/morph.h"
#include "engine/fx/morph_func.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/particle_template.h"

namespace sw::core {
class RandomGenerator;
class XmlTag;
}  // namespace sw::core

namespace sw::fx {

class ParticleEffect final : public BaseObject {
 public:
  static constexpr const char* kClassName = "TKepParticleEffect";
  // Setting this lifetime means the effect has none.
  static constexpr uint32_t kNoLifetime = std::numeric_limits<uint32_t>::max();
  // A file may not throw more particles than this at once, from one system.
  static constexpr int32_t kMaxParticlesPerThrow = 10000;

  // Particles draw their random values from the game's generator.
  explicit ParticleEffect(core::RandomGenerator& random);
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override {
    return std::make_unique<ParticleEffect>(random_);
  }
  // Copies everything the file gave; the copy has no particles and is not started.
  bool Assign(const BaseObject* source) override;

  // Reads an effect file. On failure the effect keeps what it had before.
  void LoadFromStream(std::istream& stream);
  void LoadFromText(std::string_view text);

  // Also the start time of every morph of the effect.
  void SetStartTime(uint32_t t);
  uint32_t StartTime() const { return start_time_; }
  uint32_t CurrentTime() const { return current_time_; }
  uint32_t ElapsedTime() const { return current_time_ - start_time_; }
  void SetLifetime(uint32_t ms);
  bool HasLifetime() const { return has_lifetime_; }
  uint32_t Lifetime() const { return lifetime_; }
  bool HasMinParticles() const { return has_min_particles_; }
  int32_t MinParticles() const { return min_particles_; }

  // Starts every particle system.
  bool Init() override;
  // Ignored before the start time.
  void Update(uint32_t t);
  bool Finished() const { return finished_; }
  int TotalParticles() const { return total_particles_; }

  MorphFuncLib& Functions() const { return *functions_; }
  MorphLib& Morphs() const { return *morphs_; }
  ParticleTemplateLib& Templates() const { return *templates_; }
  ParticleSystemLib& Systems() const { return *systems_; }
  int SystemCount() const { return systems_->Count(); }
  ParticleSystem* System(int index) const { return systems_->Item(index); }
  ParticleSystem* System(std::string_view name) const;
  MorphFunc* Function(std::string_view name) const;
  Morph* MorphByName(std::string_view name) const;

  core::RandomGenerator& Random() const { return random_; }

 private:
  void AnalyzeXML(const core::XmlTag& root);
  void ReadParticleSystem(const core::XmlTag& tag);
  // Points every template, system and morph at this effect and its libraries.
  void AdoptLibraries();

  core::RandomGenerator& random_;
  uint32_t start_time_ = 0;
  uint32_t current_time_ = 0;
  int total_particles_ = 0;
  bool has_lifetime_ = false;
  uint32_t lifetime_ = kNoLifetime;
  bool has_min_particles_ = false;
  int32_t min_particles_ = 0;
  bool finished_ = false;
  std::unique_ptr<MorphFuncLib> functions_;
  std::unique_ptr<MorphLib> morphs_;
  std::unique_ptr<ParticleTemplateLib> templates_;
  std::unique_ptr<ParticleSystemLib> systems_;
};

}  // namespace sw::fx
