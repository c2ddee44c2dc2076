#include "shell/play_services.h"

#include "engine/fx/base_object.h"
#include "engine/fx/effect_folder.h"

namespace sw::shell {

void PlayServices::KeepForWholeRun(const std::vector<std::string>& names) {
  kept_pictures_.insert(names.begin(), names.end());
}

void PlayServices::StartGameEffect(const gameplay::EffectStart& effect) {
  gameplay::EffectCallback callback;
  if (!effect.Message.empty()) callback = parts_.post_message;
  try {
    if (effect.Script.empty()) {
      gameplay::EffectFileOptions options;
      options.Name = effect.Name;
      options.File = effect.File;
      options.X = effect.X;
      options.Y = effect.Y;
      options.StartTime = effect.Start;
      options.Message = effect.Message;
      options.Callback = std::move(callback);
      parts_.game_effects.CreateKepEffectFromFile(*this, options, parts_.now());
      return;
    }
    // A flight: the preloaded effect of that file when there is one, else the file itself.
    const fx::TKepParticleEffect* model = parts_.templates.Find(effect.File);
    std::unique_ptr<fx::TKepParticleEffect> loaded;
    if (model == nullptr) {
      loaded = std::make_unique<fx::TKepParticleEffect>(parts_.random);
      LoadEffect(*loaded, effect.File);
      model = loaded.get();
    }
    gameplay::TPartEffect& record =
        parts_.game_effects.CreateMoveEffect(effect.Name, *model, effect.Script, "", effect.Start);
    record.Message = effect.Message;
    record.Callback = std::move(callback);
  } catch (const std::exception& error) {
    // Once per file: an effect started every few seconds must not fill the log.
    if (failed_effects_.insert(effect.File).second) parts_.log.Write(error.what());
  }
}

gameplay::PictureSize PlayServices::SizeOf(std::string_view name) const {
  const platform::Rect rect = parts_.surfaces->GetSurfaceRect(name);
  return {rect.Width(), rect.Height()};
}

bool PlayServices::Holds(std::string_view name) const {
  return parts_.surfaces != nullptr && parts_.surfaces->IndexOfSurface(name) >= 0;
}

void PlayServices::LoadPicture(std::string_view name, bool png) {
  const std::string file(name);
  if (png) {
    parts_.surfaces->LoadPNGFromFolder(*parts_.folder, file, file);
  } else {
    parts_.surfaces->LoadJPGFromFolder(*parts_.folder, file, file);
  }
}

void PlayServices::ReleasePicture(std::string_view name) {
  if (!kept_pictures_.contains(name)) parts_.surfaces->DeleteSurface(name);
}

bool PlayServices::HasFile(std::string_view file) const {
  return parts_.folder->IndexOfFile(file) >= 0;
}

void PlayServices::LoadEffect(fx::TKepParticleEffect& effect, std::string_view file) {
  const auto found = parsed_.find(file);
  if (found != parsed_.end()) {
    effect.Assign(found->second.get());
    return;
  }
  fx::LoadEffectFromFolder(effect, *parts_.folder, file);
  parsed_.emplace(std::string(file), fx::CloneObject(effect));
}

}  // namespace sw::shell
