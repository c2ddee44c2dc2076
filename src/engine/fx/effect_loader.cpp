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

// Prefix of every error raised while reading an effect file.
const std::string kAnalyze = "[TKepParticleEffect.AnalyzeXML]: ";

// Parses a per-throw particle count; a value above kMaxParticlesPerThrow raises an error that
// names the particle system.
int32_t ReadThrowCount(const std::string& text, const std::string& system) {
  const int32_t count = StrToInt(text);
  if (count > ParticleEffect::kMaxParticlesPerThrow) {
    throw EffectError(kAnalyze + "<ParticleSystem> tag " + Quoted(system) + " throws more than " +
                      std::to_string(ParticleEffect::kMaxParticlesPerThrow) + " particles at once");
  }
  return count;
}

// Effect files give times as decimal seconds; SecondsToMs turns them into the uint32 values the
// settings store.
uint32_t ReadSeconds(const std::string& text) {
  return SecondsToMs(StrToFloat(text));
}

// "/N" divides the position path's duration among the initial particles.
void ReadInitInterval(const std::string& text, ParticleSystemSettings& settings) {
  // Anything not starting with '/', empty text included, is a plain time in seconds; each form
  // sets only its own field and leaves the other as it was.
  if (text.empty() || text[0] != '/') {
    settings.init_interval = ReadSeconds(text);
    return;
  }
  // For "/4" the divisor is 4, while "/0" or a negative divisor raises an error.
  settings.init_interval_divisor = StrToInt(std::string_view(text).substr(1));
  if (settings.init_interval_divisor < 1) {
    throw EffectError(kAnalyze + "<InitInterval> tag value " + Quoted(text) + " is invalid");
  }
}

void ReadSettings(const core::XmlTag& tag, const std::string& system,
                  ParticleSystemSettings& settings) {
  // Each child tag is optional: a missing one leaves that setting as it was, which matters when a
  // second <ParticleSystem> of the same name adds to an existing system.
  auto read = [&tag](std::string_view name, auto apply) {
    if (const core::XmlTag* child = tag.FindTag(name)) apply(child->Value());
  };
  read("Position", [&](const std::string& v) { settings.position = StrToVect(v); });
  read("InitParticles",
       [&](const std::string& v) { settings.init_particles = ReadThrowCount(v, system); });
  read("InitInterval", [&](const std::string& v) { ReadInitInterval(v, settings); });
  read("MinParticles", [&](const std::string& v) { settings.min_particles = StrToInt(v); });
  read("MaxParticles", [&](const std::string& v) { settings.max_particles = StrToInt(v); });
  read("ThrowInterval", [&](const std::string& v) { settings.throw_interval = ReadSeconds(v); });
  read("ParticlesPerThrow",
       [&](const std::string& v) { settings.particles_per_throw = ReadThrowCount(v, system); });
  read("EmissionInterval",
       [&](const std::string& v) { settings.emission_interval = ReadSeconds(v); });
  read("ThrowsPerEmission",
       [&](const std::string& v) { settings.throws_per_emission = StrToInt(v); });
  read("MaxLifetime", [&](const std::string& v) { settings.max_lifetime = ReadSeconds(v); });
  read("FrameCount", [&](const std::string& v) { settings.frame_count = StrToInt(v); });
  // Resource names are cut to the object name limit of 32 characters.
  read("Resource",
       [&](const std::string& v) { settings.resource = v.substr(0, kMaxObjectNameLength); });
  read("OutputMode", [&](const std::string& v) { settings.output_mode = StrToInt(v); });
}

}  // namespace

void ParticleEffect::AnalyzeXML(const core::XmlTag& root) {
  // Error text quotes the effect's name as it is at that moment: before the Name attribute is
  // read, this is the name the caller set.
  auto required_section = [&](const core::XmlTag& parent, const char* name) {
    const core::XmlTag* section = parent.FindTag(name);
    if (section == nullptr) {
      throw EffectError(kAnalyze + "Effect " + Quoted(Name()) + " XML description has no <" + name +
                        "> tag");
    }
    return section;
  };
  const core::XmlTag& effect = *required_section(root, "ParticleEffect");
  // The Name attribute renames the effect, so errors raised later quote this name.
  SetName(RequiredAttribute(effect, "Name",
                            kAnalyze + "Tag <ParticleEffect> has no \"Name\" attribute"));
  if (const std::string* lifetime = FindAttributeValue(effect, "Lifetime")) {
    SetLifetime(SecondsToMs(StrToFloat(*lifetime)));
  }
  // has_min_particles_ marks that the file gave a value.
  if (const std::string* min_particles = FindAttributeValue(effect, "MinParticles")) {
    min_particles_ = StrToInt(*min_particles);
    has_min_particles_ = true;
  }

  // Sections are read in this fixed order whatever their order in the file, because morphs may
  // refer to the functions read before them and particle systems to the particles.
  for (const auto& tag : required_section(effect, "Functions")->Tags()) {
    AddFuncToLib(functions_.get(), CreateMorphFuncByTag(*tag));
  }
  for (const auto& tag : required_section(effect, "Morphs")->Tags()) {
    // A morph whose name is already in the library is dropped and the earlier one kept, since
    // AddMorphToLib returns the existing index.
    AddMorphToLib(morphs_.get(), CreateMorphByTag(*tag, functions_.get(), morphs_.get()));
  }
  for (const auto& tag : required_section(effect, "Particles")->Tags()) {
    // Only <Particle> children count; other tags in the section are skipped.
    if (tag->Name() != "Particle") continue;
    const std::string& name =
        RequiredAttribute(*tag, "Name", kAnalyze + "<Particle> tag has no \"Name\" attribute");
    // A repeated particle name adds its parameters to the template already made instead of making
    // a second template.
    int index = templates_->IndexOfName(name);
    if (index < 0) {
      auto particle_template = std::make_unique<ParticleTemplate>();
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

// Merges into an existing system of the same name: its template is replaced, and only the settings
// present in this tag are overwritten.
void ParticleEffect::ReadParticleSystem(const core::XmlTag& tag) {
  const std::string& name =
      RequiredAttribute(tag, "Name", kAnalyze + "<ParticleSystem> tag has no \"Name\" attribute");
  const std::string& template_name = RequiredAttribute(
      tag, "Template", kAnalyze + "<ParticleSystem> tag has no \"Template\" attribute");
  // The template must be a <Particle> named in the <Particles> section, which AnalyzeXML reads
  // before any system.
  const int template_index = templates_->IndexOfName(template_name);
  if (template_index < 0) {
    throw EffectError(kAnalyze +
                      "<ParticleSystem> tag \"Template\" attribute contains unknown "
                      "Particle name " +
                      Quoted(template_name));
  }
  int index = systems_->IndexOfName(name);
  if (index < 0) {
    auto system = std::make_unique<ParticleSystem>();
    system->SetName(name);
    system->SetEffect(this);
    index = systems_->Add(std::move(system));
  }
  ParticleSystem& system = *systems_->Item(index);
  system.SetTemplateIndex(template_index);
  ReadSettings(tag, name, system.settings);
}

}  // namespace sw::fx
