// A player that needs no hands: it looks at the field as a player sees it and picks two pieces
// to click, preferring a click that completes a piece. It only clicks where a player could: on
// a piece's centre, when the hit test finds that very piece there.
#pragma once

#include <cstdint>
#include <optional>

#include "gameplay/game_play.h"

namespace sw::gameplay {

struct ScreenClick {
  int32_t x = 0;
  int32_t y = 0;
};

struct BotMove {
  ScreenClick source;  // clicked first: the piece that flies
  ScreenClick target;  // clicked second: the piece it flies into
  bool completes = false;
};

// The best move on the field at `now`, or none. Among moves alike it takes the target furthest
// along its path, where the danger is.
std::optional<BotMove> ChooseBotMove(const GamePlay& play, int32_t now);

// A single click worth more than a move, or none: in the action game the help-element button
// while a chain is close to its path end, else a dragon on a belt whose chain is past half its
// path.
std::optional<ScreenClick> ChooseBotClick(const GamePlay& play, int32_t now);

}  // namespace sw::gameplay
