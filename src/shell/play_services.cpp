/*
 * Serves the rules, the effect loader and the field drawing by forwarding each call to the parts
 * in PlayParts. The folder and surface engine are read through their owning pointers at call time.
 * Effect files are parsed once into parsed_ and copied from there on later loads. Pictures named
 * through KeepForWholeRun survive ReleasePicture, and each effect file that fails to start is
 * logged only once.
 */
#include "shell/play_services.h"

#include "engine/fx/base_object.h"
#include "engine/fx/effect_folder.h"
#include "engine/fx/fx_error.h"
#include "engine/ui/ui_error.h"
#include "gameplay/drawing/effect_starts.h"
#include "shell/stat_log.h"

namespace sw::shell {

namespace {
constexpr const char* kStatLog = "Stat.log";
}  // namespace

// Adding a name twice keeps one entry; later calls add to the names already kept.
void PlayServices::KeepForWholeRun(const std::vector<std::string>& names) {
  kept_pictures_.insert(names.begin(), names.end());
}

void PlayServices::StartGameEffect(const gameplay::EffectStart& effect) {
  gameplay::EffectCallback callback;
  // Without a message or points the callback stays empty, so the effect's end calls nothing back.
  if (!effect.message.empty() || effect.points != 0) {
    callback = [this, points = effect.points](const std::string& message) {
      if (points != 0) parts_.add_score(points);
      if (!message.empty()) parts_.post_message(message);
    };
  }
  try {
    gameplay::StartGameEffect(parts_.game_effects, effect, *this, parts_.templates, parts_.now(),
                              std::move(callback));
  } catch (const std::exception& error) {
    // Once per file: an effect started every few seconds must not fill the log.
    if (failed_effects_.insert(effect.file).second) parts_.log.Write(error.what());
  }
}

void PlayServices::WriteLevelStatistics(const gameplay::LevelStatistics& line) {
  LevelStat stat;
  stat.player_name = parts_.options.player_name;
  stat.level = line.level;
  // Game clock since the level's start tick, which ResumeGame moves forward by each pause, so
  // paused time is left out.
  stat.elapsed_ms = parts_.state.game_clock - parts_.state.play_start_tick;
  stat.speed_multiplier = line.speed_multiplier;
  stat.game_mode = parts_.state.game_mode;
  stat.finished = line.finished;
  stat.level_score = line.level_score;
  parts_.log.Write(LevelStatLine(stat), kStatLog);
}

void PlayServices::WriteLastDefenceRing(int32_t action_level, double speed_multiplier) {
  parts_.log.Write(LastDefenceRingLine(parts_.options.player_name, action_level, speed_multiplier),
                   kStatLog);
}

gameplay::PictureSize PlayServices::SizeOf(std::string_view name) const {
  const core::Rect rect = parts_.surfaces->GetSurfaceRect(name);
  return {rect.Width(), rect.Height()};
}

bool PlayServices::Holds(std::string_view name) const {
  // False while the game window has no surface engine yet, rather than failing.
  return parts_.surfaces != nullptr && parts_.surfaces->IndexOfSurface(name) >= 0;
}

void PlayServices::LoadPicture(std::string_view name, bool png) {
  const std::string file(name);
  if (png) {
    // The file name doubles as the surface name, so Holds and ReleasePicture find the picture by
    // the same string.
    parts_.surfaces->LoadPNGFromFolder(*parts_.folder, file, file);
  } else {
    parts_.surfaces->LoadJPGFromFolder(*parts_.folder, file, file);
  }
}

void PlayServices::ReleasePicture(std::string_view name) {
  // A name in kept_pictures_ makes this do nothing; any other name is deleted from the surface
  // engine.
  if (!kept_pictures_.contains(name)) parts_.surfaces->DeleteSurface(name);
}

void PlayServices::SetProperty(std::string_view object, std::string_view property,
                               std::string_view value) {
  try {
    parts_.windows.SetObjectProperty(object, property, value);
  } catch (const ui::UiError& error) {
    parts_.log.Write(error.what());
  }
}

std::optional<int> PlayServices::FontIndex(std::string_view font) const {
  const ui::FontEngine* fonts = parts_.windows.Fonts();
  const int index = fonts != nullptr ? fonts->IndexOfObject(font) : -1;
  // A missing font engine is treated like an unknown font: both give a negative index and so no
  // value.
  return index < 0 ? std::nullopt : std::optional<int>(index);
}

bool PlayServices::HasFile(std::string_view file) const {
  return parts_.folder->IndexOfFile(file) >= 0;
}

void PlayServices::LoadEffect(fx::ParticleEffect& effect, std::string_view file) {
  // A cache hit assigns from the stored copy and skips parsing; that copy is the effect as it
  // stood right after its first load.
  const auto found = parsed_.find(file);
  if (found != parsed_.end()) {
    effect.Assign(found->second.get());
    return;
  }
  try {
    fx::LoadEffectFromFolder(effect, *parts_.folder, file);
  } catch (const fx::EffectError& error) {
    // The engine's texts name a tag or a morph; whoever reads the log needs the file too.
    const std::string text = error.what();
    // A message naming a tag, read from "a.fx", becomes "... (effect file a.fx)"; one that already
    // names the file is rethrown unchanged. Either way nothing is cached, so the next start tries
    // the file again.
    if (text.find(file) != std::string::npos) throw;
    throw fx::EffectError(text + " (effect file " + std::string(file) + ")");
  }
  parsed_.emplace(std::string(file), fx::CloneObject(effect));
}

}  // namespace sw::shell
