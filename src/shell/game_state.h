// The state every part of the game window shares: one record, passed by reference.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace sw::shell {

enum GameStateValue : int {
  gsGamePlay = 1,
  gsIntro = 3,
  gsGamePaused = 4,
  gsTitle = 5,
  gsGameComplete = 7,
  gsBetweenLevels = 9,
  gsLose = 10,
  gsShowBelts = 12,
};

// The state's name as the code spells it; empty for a value that is none of them.
constexpr std::string_view GameStateName(int state) {
  switch (state) {
    case gsGamePlay:
      return "gsGamePlay";
    case gsIntro:
      return "gsIntro";
    case gsGamePaused:
      return "gsGamePaused";
    case gsTitle:
      return "gsTitle";
    case gsGameComplete:
      return "gsGameComplete";
    case gsBetweenLevels:
      return "gsBetweenLevels";
    case gsLose:
      return "gsLose";
    case gsShowBelts:
      return "gsShowBelts";
    default:
      return {};
  }
}

inline constexpr int kStrategicGame = 1;
inline constexpr int kActionGame = 2;

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

struct GameStateRecord {
  std::filesystem::path app_dir;  // shipped files
  uint32_t game_clock = 0;        // tick of this loop pass
  uint32_t prev_clock = 0;        // tick of the previous pass
  int window_left = 0;            // last place of the window in windowed mode
  int window_top = 0;
  int game_state = 0;
  int game_mode = kActionGame;
  bool paused = false;
  uint32_t pause_start_tick = 0;
  // Tick at which the current level's play began; the statistics line measures from it.
  uint32_t play_start_tick = 0;
  int mouse_x = 0;
  int mouse_y = 0;
  int prev_mouse_x = 0;
  int prev_mouse_y = 0;
  int demo_mouse_x = 0;
  int demo_mouse_y = 0;
  int prev_demo_mouse_x = 0;
  int prev_demo_mouse_y = 0;
  uint32_t last_input_tick = 0;
  uint32_t frame_count = 0;
  uint32_t last_fps_tick = 0;
  std::vector<core::Rect> dirty_rects;
  bool demo_recording = false;
  bool demo_playing = false;
  bool sound_enabled = false;
  int debug_mode = 0;
  bool stop_requested = false;
};

}  // namespace sw::shell
