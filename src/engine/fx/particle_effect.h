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

namespace sw::ui {
class RandomGenerator;
class TKepXMLTag;
}  // namespace sw::ui

namespace sw::fx {

class TKepParticleEffect final : public TKepBaseObject {
 public:
  static constexpr const char* kClassName = "TKepParticleEffect";
  // Setting this lifetime means the effect has none.
  static constexpr uint32_t kNoLifetime = std::numeric_limits<uint32_t>::max();
  // A file may not throw more particles than this at once, from one system.
  static constexpr int32_t kMaxParticlesPerThrow = 10000;

  // Particles draw their random values from the game's generator.
  explicit TKepParticleEffect(ui::RandomGenerator& random);
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<TKepBaseObject> Create() const override {
    return std::make_unique<TKepParticleEffect>(random_);
  }
  // Copies everything the file gave; the copy has no particles and is not started.
  bool Assign(const TKepBaseObject* source) override;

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

  TKepMorphFuncLib& Functions() const { return *functions_; }
  TKepMorphLib& Morphs() const { return *morphs_; }
  TKepParticleTemplateLib& Templates() const { return *templates_; }
  TKepParticleSystemLib& Systems() const { return *systems_; }
  int SystemCount() const { return systems_->Count(); }
  TKepParticleSystem* System(int index) const { return systems_->Item(index); }
  TKepParticleSystem* System(std::string_view name) const;
  TKepMorphFunc* Function(std::string_view name) const;
  TKepMorph* Morph(std::string_view name) const;

  ui::RandomGenerator& Random() const { return random_; }

 private:
  void AnalyzeXML(const ui::TKepXMLTag& root);
  void ReadParticleSystem(const ui::TKepXMLTag& tag);
  // Points every template, system and morph at this effect and its libraries.
  void AdoptLibraries();

  ui::RandomGenerator& random_;
  uint32_t start_time_ = 0;
  uint32_t current_time_ = 0;
  int total_particles_ = 0;
  bool has_lifetime_ = false;
  uint32_t lifetime_ = kNoLifetime;
  bool has_min_particles_ = false;
  int32_t min_particles_ = 0;
  bool finished_ = false;
  std::unique_ptr<TKepMorphFuncLib> functions_;
  std::unique_ptr<TKepMorphLib> morphs_;
  std::unique_ptr<TKepParticleTemplateLib> templates_;
  std::unique_ptr<TKepParticleSystemLib> systems_;
};

}  // namespace sw::fx
