// Stand-ins for the engines the rules talk to: they record what the rules asked for, and answer
// picture sizes and effect files from small tables.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/data/file_folder.h"
#include "engine/fx/effect_folder.h"
#include "gameplay/drawing/screen_effects.h"
#include "gameplay/game_pictures.h"
#include "gameplay/gameplay_events.h"

namespace sw::gameplay::testing {

// One requested sound. PlaySoundEvent stores it with kAtOnce and ScheduleSoundEvent with its tick;
// the defaulted == lets tests compare whole calls.
struct SoundCall {
  std::string event;
  int32_t tick;  // kAtOnce: played right away
  bool operator==(const SoundCall&) const = default;
};

inline constexpr int32_t kAtOnce = -1;

// Each override stores its arguments or counts the call, so tests can assert on what the rules
// asked for; nothing is played, drawn or saved.
class RecordingEvents : public GameplayEvents {
 public:
  void PlaySoundEvent(std::string_view event) override {
    sounds.push_back({std::string(event), kAtOnce});
  }
  void ScheduleSoundEvent(std::string_view event, int32_t tick) override {
    sounds.push_back({std::string(event), tick});
  }
  void AddLevelSound(std::string_view sound, int32_t period, int32_t work_period,
                     int32_t pause_period) override {
    // The four arguments are flattened into one space-separated string, so a test compares "S 100
    // 50 25" for sound S.
    level_sounds.push_back(std::string(sound) + " " + std::to_string(period) + " " +
                           std::to_string(work_period) + " " + std::to_string(pause_period));
  }
  void RemoveSoundEvents() override { ++sound_events_removed; }
  void StopAllSounds() override { ++sounds_stopped; }
  void StartGameEffect(const EffectStart& effect) override { effects.push_back(effect); }
  void ClearGameEffects() override { ++game_effects_cleared; }
  void SetProperty(std::string_view object, std::string_view property,
                   std::string_view value) override {
    // Keyed as "object.property", the last value set wins; the caption checks read keys such as
    // WGame_LScoreCount.Caption.
    properties[std::string(object) + "." + std::string(property)] = std::string(value);
  }
  void Redraw(const core::Rect& area) override { redraws.push_back(area); }
  // Answers from `files`, which a test fills; while it is empty, every file is absent.
  bool HasFile(std::string_view name) const override { return files.count(std::string(name)) > 0; }
  void SavePlayer() override { ++players_saved; }
  void WriteLevelStatistics(const LevelStatistics& line) override { statistics.push_back(line); }
  void WriteLastDefenceRing(int32_t action_level, double speed_multiplier) override {
    last_rings.push_back({action_level, speed_multiplier});
  }
  void ShowLevelScreen(LevelScreen screen) override { screens.push_back(screen); }

  // Names come back in the order the effects were started, for whole-list comparisons.
  std::vector<std::string> EffectNames() const {
    std::vector<std::string> names;
    for (const EffectStart& effect : effects) names.push_back(effect.name);
    return names;
  }
  // Resets only sounds, effects and redraws; properties, counters, files, statistics, rings and
  // screens keep their contents across a Clear.
  void Clear() {
    sounds.clear();
    effects.clear();
    redraws.clear();
  }

  std::vector<SoundCall> sounds;
  std::vector<std::string> level_sounds;
  std::vector<EffectStart> effects;
  std::map<std::string, std::string> properties;
  std::vector<core::Rect> redraws;
  int sound_events_removed = 0;
  int sounds_stopped = 0;
  int game_effects_cleared = 0;
  std::set<std::string> files;  // what the file folder holds
  int players_saved = 0;
  std::vector<LevelStatistics> statistics;
  std::vector<std::pair<int32_t, double>> last_rings;  // level, speed multiplier
  std::vector<LevelScreen> screens;
};

// Every picture is `standard` in size unless the table says otherwise.
class FakePictures : public GamePictures {
 public:
  PictureSize SizeOf(std::string_view name) const override {
    // A name missing from `sizes` gets `standard`, 50 by 50 unless a test changes it.
    const auto found = sizes.find(std::string(name));
    return found == sizes.end() ? standard : found->second;
  }
  bool Holds(std::string_view name) const override { return held.count(std::string(name)) > 0; }
  void LoadPicture(std::string_view name, bool png) override {
    // Each load is logged as "name png" or "name jpeg" and marks the name held; loading a held
    // name again logs it again, while `held` keeps it once.
    loaded.push_back(std::string(name) + (png ? " png" : " jpeg"));
    held.insert(std::string(name));
  }
  void ReleasePicture(std::string_view name) override {
    // Logs the release and drops the name from `held`, so Holds turns false; a release of a name
    // never loaded is logged too.
    released.push_back(std::string(name));
    held.erase(std::string(name));
  }

  PictureSize standard{50, 50};
  std::map<std::string, PictureSize> sizes;
  std::set<std::string> held;
  std::vector<std::string> loaded;
  std::vector<std::string> released;
};

// Effect files held in a folder in memory.
class FakeEffectSources : public EffectSources {
 public:
  // The folder starts empty, and effect files enter only through AddFile.
  FakeEffectSources() : folder_(data::FileFolder::CreateEmptyFolder("unused.zxc")) {}

  void AddFile(std::string_view name, std::string_view text) {
    // The text's bytes are added under `name`; HasFile and LoadEffect then find the file by that
    // name.
    folder_.AddFile(name, 0, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }
  // A non-negative index from IndexOfFile counts as present.
  bool HasFile(std::string_view file) const override { return folder_.IndexOfFile(file) >= 0; }
  void LoadEffect(fx::ParticleEffect& effect, std::string_view file) override {
    fx::LoadEffectFromFolder(effect, folder_, file);
  }
  bool HasSurface(std::string_view surface) const override {
    return surfaces.count(std::string(surface)) > 0;
  }
  std::optional<int> FontIndex(std::string_view font) const override {
    // A font not in `fonts` gives nullopt; a known font gives the index stored for it.
    const auto found = fonts.find(std::string(font));
    if (found == fonts.end()) return std::nullopt;
    return found->second;
  }
  // Messages are kept in arrival order for tests to check.
  void Report(std::string_view message) override { reports.push_back(std::string(message)); }
  core::RandomGenerator& Random() override { return random; }

  std::set<std::string> surfaces;
  std::map<std::string, int> fonts;
  std::vector<std::string> reports;
  // Every instance builds its generator from the same value, 1.
  core::RandomGenerator random{1};

 private:
  data::FileFolder folder_;
};

// A small effect: one particle system drawing `resource`, finished after `lifetime` seconds,
// carried along by a piecewise function in a morph named "FPath".
inline std::string EffectText(std::string_view lifetime, std::string_view resource = "Spark.png") {
  // `lifetime` is pasted into the attribute and `resource` into the Resource element unchanged, so
  // both must be valid XML text; the single system starts with one particle.
  return "<ParticleEffect Name=\"Test\" Lifetime=\"" + std::string(lifetime) +
         "\">\r\n"
         "<Functions><Function Name=\"Fly\" Dim=\"2\" Type=\"piecewise\">"
         "<Script>Set Linear; Set Timing 1; Path (0,0) (10,10);</Script></Function></Functions>\r\n"
         "<Morphs><Morph Name=\"FPath\" Dim=\"2\"><Functions><Function Name=\"Fly\" "
         "Clone=\"true\"/>"
         "</Functions></Morph></Morphs>\r\n"
         "<Particles><Particle Name=\"Dot\"><Parameter Name=\"Position\" Dim=\"2\" "
         "Morph=\"FPath\"/></Particle></Particles>\r\n"
         "<ParticleSystems><ParticleSystem Name=\"Glow\" Template=\"Dot\"><InitParticles>1"
         "</InitParticles><Resource>" +
         std::string(resource) +
         "</Resource></ParticleSystem></ParticleSystems>\r\n"
         "</ParticleEffect>\r\n";
}

}  // namespace sw::gameplay::testing
