// The effect file: <ParticleEffect> with its <Functions>, <Morphs>, <Particles> and
// <ParticleSystems>.
#include <string>

#include "engine/fx/func_tag.h"
#include "engine/fx/fx_error.h"
#include "engine/fx/morph_tag.h"
#include "engine/fx/number_text.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/tag_reading.h"

namespace sw::fx {

namespace {

const std::string kAnalyze = "[TKepParticleEffect.AnalyzeXML]: ";

int32_t ReadThrowCount(const std::string& text, const std::string& system) {
  const int32_t count = StrToInt(text);
  if (count > TKepParticleEffect::kMaxParticlesPerThrow) {
    throw EffectError(kAnalyze + "<ParticleSystem> tag " + Quoted(system) + " throws more than " +
                      std::to_string(TKepParticleEffect::kMaxParticlesPerThrow) +
                      " particles at once");
  }
  return count;
}

uint32_t ReadSeconds(const std::string& text) {
  return SecondsToMs(StrToFloat(text));
}

// "/N" divides the position path's duration among the initial particles.
void ReadInitInterval(const std::string& text, ParticleSystemSettings& settings) {
  if (text.empty() || text[0] != '/') {
    settings.InitInterval = ReadSeconds(text);
    return;
  }
  settings.InitIntervalDivisor = StrToInt(std::string_view(text).substr(1));
  if (settings.InitIntervalDivisor < 1) {
    throw EffectError(kAnalyze + "<InitInterval> tag value " + Quoted(text) + " is invalid");
  }
}

void ReadSettings(const ui::TKepXMLTag& tag, const std::string& system,
                  ParticleSystemSettings& settings) {
  auto read = [&tag](std::string_view name, auto apply) {
    if (const ui::TKepXMLTag* child = tag.FindTag(name)) apply(child->Value());
  };
  read("Position", [&](const std::string& v) { settings.Position = StrToVect(v); });
  read("InitParticles",
       [&](const std::string& v) { settings.InitParticles = ReadThrowCount(v, system); });
  read("InitInterval", [&](const std::string& v) { ReadInitInterval(v, settings); });
  read("MinParticles", [&](const std::string& v) { settings.MinParticles = StrToInt(v); });
  read("MaxParticles", [&](const std::string& v) { settings.MaxParticles = StrToInt(v); });
  read("ThrowInterval", [&](const std::string& v) { settings.ThrowInterval = ReadSeconds(v); });
  read("ParticlesPerThrow",
       [&](const std::string& v) { settings.ParticlesPerThrow = ReadThrowCount(v, system); });
  read("EmissionInterval",
       [&](const std::string& v) { settings.EmissionInterval = ReadSeconds(v); });
  read("ThrowsPerEmission",
       [&](const std::string& v) { settings.ThrowsPerEmission = StrToInt(v); });
  read("MaxLifetime", [&](const std::string& v) { settings.MaxLifetime = ReadSeconds(v); });
  read("FrameCount", [&](const std::string& v) { settings.FrameCount = StrToInt(v); });
  read("Resource",
       [&](const std::string& v) { settings.Resource = v.substr(0, kMaxObjectNameLength); });
  read("OutputMode", [&](const std::string& v) { settings.OutputMode = StrToInt(v); });
}

}  // namespace

void TKepParticleEffect::AnalyzeXML(const ui::TKepXMLTag& root) {
  auto required_section = [&](const ui::TKepXMLTag& parent, const char* name) {
    const ui::TKepXMLTag* section = parent.FindTag(name);
    if (section == nullptr) {
      throw EffectError(kAnalyze + "Effect " + Quoted(Name()) + " XML description has no <" + name +
                        "> tag");
    }
    return section;
  };
  const ui::TKepXMLTag& effect = *required_section(root, "ParticleEffect");
  SetName(RequiredAttribute(effect, "Name",
                            kAnalyze + "Tag <ParticleEffect> has no \"Name\" attribute"));
  if (const std::string* lifetime = FindAttributeValue(effect, "Lifetime")) {
    SetLifetime(SecondsToMs(StrToFloat(*lifetime)));
  }
  if (const std::string* min_particles = FindAttributeValue(effect, "MinParticles")) {
    min_particles_ = StrToInt(*min_particles);
    has_min_particles_ = true;
  }

  for (const auto& tag : required_section(effect, "Functions")->Tags()) {
    AddFuncToLib(functions_.get(), CreateMorphFuncByTag(*tag));
  }
  for (const auto& tag : required_section(effect, "Morphs")->Tags()) {
    AddMorphToLib(morphs_.get(), CreateMorphByTag(*tag, functions_.get(), morphs_.get()));
  }
  for (const auto& tag : required_section(effect, "Particles")->Tags()) {
    if (tag->Name() != "Particle") continue;
    const std::string& name =
        RequiredAttribute(*tag, "Name", kAnalyze + "<Particle> tag has no \"Name\" attribute");
    int index = templates_->IndexOfName(name);
    if (index < 0) {
      auto particle_template = std::make_unique<TKepParticleTemplate>();
      particle_template->SetName(name);
      particle_template->SetEffect(this);
      index = templates_->Add(std::move(particle_template));
    }
    for (const auto& parameter : tag->Tags()) {
      templates_->Item(index)->AddParamTypeByTag(*parameter);
    }
  }
  for (const auto& tag : required_section(effect, "ParticleSystems")->Tags()) {
    if (tag->Name() == "ParticleSystem") ReadParticleSystem(*tag);
  }
}

void TKepParticleEffect::ReadParticleSystem(const ui::TKepXMLTag& tag) {
  const std::string& name =
      RequiredAttribute(tag, "Name", kAnalyze + "<ParticleSystem> tag has no \"Name\" attribute");
  const std::string& template_name = RequiredAttribute(
      tag, "Template", kAnalyze + "<ParticleSystem> tag has no \"Template\" attribute");
  const int template_index = templates_->IndexOfName(template_name);
  if (template_index < 0) {
    throw EffectError(kAnalyze +
                      "<ParticleSystem> tag \"Template\" attribute contains unknown "
                      "Particle name " +
                      Quoted(template_name));
  }
  int index = systems_->IndexOfName(name);
  if (index < 0) {
    auto system = std::make_unique<TKepParticleSystem>();
    system->SetName(name);
    system->SetEffect(this);
    index = systems_->Add(std::move(system));
  }
  TKepParticleSystem& system = *systems_->Item(index);
  system.SetTemplateIndex(template_index);
  ReadSettings(tag, name, system.Settings);
}

}  // namespace sw::fx
