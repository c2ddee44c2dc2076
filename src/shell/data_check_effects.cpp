// The effect files the game names: each loads as the game loads it, its pictures are in the
// archive and in the start-up picture list, flights can be steered, and every effect that is not
// meant to last ends by itself.
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/random.h"
#include "engine/fx/effect_folder.h"
#include "gameplay/drawing/screen_effects.h"
#include "gameplay/effect_files.h"
#include "platform/safe_file.h"
#include "shell/data_check_parts.h"

namespace sw::shell {

namespace {

// An effect that has not ended after this long would hold up whatever waits for its end.
constexpr uint32_t kLongestEffect = 60000;
// Endless effects must still be running after this long.
constexpr uint32_t kEndlessProbe = 10000;
constexpr uint32_t kStep = 16;

std::vector<std::string_view> NamedEffectFiles() {
  std::vector<std::string_view> files;
  for (const gameplay::PreloadedEffect& effect : gameplay::kPreloadedEffects) {
    files.push_back(effect.file);
  }
  files.insert(files.end(), std::begin(gameplay::kPlayEffects), std::end(gameplay::kPlayEffects));
  return files;
}

bool Listed(std::span<const std::string_view> list, std::string_view file) {
  return std::find(list.begin(), list.end(), file) != list.end();
}

// Runs the effect on a 16 ms clock; true when it finished before `until`.
bool FinishesBy(fx::ParticleEffect& effect, uint32_t until) {
  effect.SetStartTime(0);
  effect.Init();
  for (uint32_t t = 0; t <= until; t += kStep) {
    effect.Update(t);
    if (effect.Finished()) return true;
  }
  return false;
}

// The pictures a loaded effect's systems draw: shaders are named "Shader*.png" too.
void AddResources(const fx::ParticleEffect& effect, std::vector<std::string>& pictures) {
  for (int s = 0; s < effect.SystemCount(); ++s) {
    const std::string& resource = effect.System(s)->settings.resource;
    if (!resource.empty() &&
        std::find(pictures.begin(), pictures.end(), resource) == pictures.end()) {
      pictures.push_back(resource);
    }
  }
}

}  // namespace

void CheckEffects(data::FileFolder& folder, const std::vector<std::string>& start_up,
                  std::vector<std::string>& problems) {
  core::RandomGenerator random(1);
  for (const std::string_view file : NamedEffectFiles()) {
    const std::string name(file);
    if (folder.IndexOfFile(file) < 0) {
      problems.push_back(name + ": missing, needed by the effects of play");
      continue;
    }
    fx::ParticleEffect effect(random);
    try {
      fx::LoadEffectFromFolder(effect, folder, file);
    } catch (const std::exception& error) {
      problems.push_back(name + ": " + error.what());
      continue;
    }
    std::vector<std::string> pictures;
    AddResources(effect, pictures);
    for (const std::string& picture : pictures) {
      if (folder.IndexOfFile(picture) < 0) {
        problems.push_back(picture + ": missing, needed by " + name);
      } else if (std::find(start_up.begin(), start_up.end(), picture) == start_up.end()) {
        problems.push_back(picture + ": drawn by " + name + " but not loaded at start-up");
      }
    }
    if (Listed(gameplay::kFlightEffects, file) && gameplay::FlightPath(effect) == nullptr) {
      problems.push_back(name + ": a flight without a path in a morph named FPath");
    }
    const bool endless = Listed(gameplay::kEndlessEffects, file);
    if (endless && FinishesBy(effect, kEndlessProbe)) {
      problems.push_back(name + ": ends, but must last as long as what it shows");
    } else if (!endless && !FinishesBy(effect, kLongestEffect)) {
      problems.push_back(name + ": does not end within " + std::to_string(kLongestEffect / 1000) +
                         " s");
    }
  }
}

std::vector<std::string> EffectPictures(const std::filesystem::path& stage_dir) {
  core::RandomGenerator random(1);
  std::vector<std::string> pictures;
  for (const std::string_view file : NamedEffectFiles()) {
    const std::filesystem::path path = stage_dir / file;
    if (!std::filesystem::exists(path)) continue;  // check-data reports it
    fx::ParticleEffect effect(random);
    effect.SetName(std::string(file));
    effect.LoadFromText(platform::ReadWholeFile(path));
    AddResources(effect, pictures);
  }
  return pictures;
}

}  // namespace sw::shell
