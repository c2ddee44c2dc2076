// The player's settings in "options.cfg".
#pragma once

#include <filesystem>
#include <string>

namespace sw::shell {

inline constexpr const char* kOptionsFileName = "options.cfg";

// The value of "DebugMode" that shows the frame rate and enables the debug keys.
inline constexpr int kDebugModeValue = 7;

struct GameOptions {
  int screen_width = 800;
  int screen_height = 600;
  int bits_per_pixel = 32;
  int loading_x = 0;
  int loading_y = 0;
  int sound_volume = 100;
  int music_volume = 100;
  int debug_mode = 0;
  int full_screen_mode = 0;
  int window_mode_x = 0;
  int window_mode_y = 0;
  int turn_off_hint = 0;
  std::string player_name = "Player";
  int animation_images = 0;
  // Frames per second the loop may reach before it sleeps; 0 never waits.
  int max_fps = 120;
};

// Defaults for missing keys or a missing file.
GameOptions LoadOptions(const std::filesystem::path& file);
// Writes the keys the game owns; keys that are only read stay as the user put them.
void SaveOptions(const GameOptions& options, const std::filesystem::path& file);

}  // namespace sw::shell
