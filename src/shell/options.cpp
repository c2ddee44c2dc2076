/*
 * Reads and writes the player's settings as keys of the Options section of an INI file. Reading
 * starts from the struct's defaults, and each key present replaces one field.
 */
#include "shell/options.h"

#include "platform/ini_file.h"

namespace sw::shell {

namespace {
constexpr const char* kOptions = "Options";
}

GameOptions LoadOptions(const std::filesystem::path& file) {
  const platform::IniFile ini = platform::IniFile::Load(file);
  GameOptions options;
  // Each field's current value is the default, so a missing key leaves the field unchanged.
  auto read = [&](const char* key, int& field) { field = ini.ReadInteger(kOptions, key, field); };
  read("ScreenWidth", options.screen_width);
  read("ScreenHeight", options.screen_height);
  read("BitsPerPixel", options.bits_per_pixel);
  read("LoadingX", options.loading_x);
  read("LoadingY", options.loading_y);
  read("SoundVolume", options.sound_volume);
  read("MusicVolume", options.music_volume);
  read("DebugMode", options.debug_mode);
  read("FullScreenMode", options.full_screen_mode);
  read("WindowModeX", options.window_mode_x);
  read("WindowModeY", options.window_mode_y);
  read("TurnOffHint", options.turn_off_hint);
  // PlayerName is the one string key.
  options.player_name = ini.ReadString(kOptions, "PlayerName", options.player_name);
  read("AnimationImages", options.animation_images);
  read("MaxFPS", options.max_fps);
  return options;
}

void SaveOptions(const GameOptions& options, const std::filesystem::path& file) {
  // The existing file is loaded first, so keys not written here, such as ScreenWidth or MaxFPS,
  // keep their values.
  platform::IniFile ini = platform::IniFile::Load(file);
  ini.WriteString("Version", "Build", "108");
  ini.WriteString(kOptions, "PlayerName", options.player_name);
  ini.WriteInteger(kOptions, "SoundVolume", options.sound_volume);
  ini.WriteInteger(kOptions, "MusicVolume", options.music_volume);
  ini.WriteInteger(kOptions, "FullScreenMode", options.full_screen_mode);
  ini.WriteInteger(kOptions, "TurnOffHint", options.turn_off_hint);
  ini.WriteInteger(kOptions, "BitsPerPixel", options.bits_per_pixel);
  ini.WriteInteger(kOptions, "AnimationImages", 0);
  ini.Save(file);
}

}  // namespace sw::shell
