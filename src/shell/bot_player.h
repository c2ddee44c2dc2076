// The bot of `starweave-tool level` at the game window: it picks a move the way that tool's bot
// does and makes it with the mouse, as a player would, one step at a time, so that the hover,
// the selection and the flight each show on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/game_play.h"
#include "gameplay/level_bot.h"

namespace sw::shell {

struct BotInput {
  enum class Kind { kMove, kDown, kUp };
  Kind kind = Kind::kMove;
  int x = 0;
  int y = 0;
  int button = 0;  // 0 left, 1 right
};

class BotPlayer {
 public:
  // The mouse events due at `now`; none while a level is stopped or nothing fits.
  std::vector<BotInput> Act(const gameplay::GamePlay& play, int32_t now);

 private:
  struct Aim {
    gameplay::PieceRef ref;
    gameplay::LayerSet layers = 0;
    uint8_t colour = 0;
    int32_t type = 0;
  };
  // Where the aimed piece is now; none when it has left or changed.
  std::optional<gameplay::ScreenClick> Locate(const gameplay::GamePlay& play, const Aim& aim) const;
  Aim AimAt(const gameplay::GamePlay& play, const gameplay::ScreenClick& click) const;

  int step_ = 0;  // 0: choosing; 1..4: the steps of the chosen move
  int32_t next_step_ = 0;
  Aim source_;
  Aim target_;
};

}  // namespace sw::shell
