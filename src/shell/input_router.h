// Where the mouse goes: its place is kept for every frame, and in play it marks, selects and
// inserts pieces and presses the help-element button. The interface engine will take input
// ahead of the field; the bot's hands go the same way as a player's.
#pragma once

#include <cstdint>

#include "engine/media/redraw_grid.h"
#include "platform/tick_source.h"
#include "shell/bot_player.h"
#include "shell/game_state.h"
#include "shell/play_session.h"

namespace sw::shell {

class InputRouter {
 public:
  InputRouter(GameStateRecord& state, const platform::TickSource& clock, PlaySession& play,
              media::RedrawGrid& grid)
      : state_(state), clock_(clock), play_(play), grid_(grid) {}

  void MouseMove(int x, int y);
  // A press of button 0 (left) or 1 (right), as platform::MouseButton numbers them.
  void MouseDown(int button, int x, int y);
  // The bot's moves and presses due now. Its releases, like a player's, land nowhere until
  // the interface engine takes them.
  void LetBotPlay();

 private:
  GameStateRecord& state_;
  const platform::TickSource& clock_;
  PlaySession& play_;
  media::RedrawGrid& grid_;
};

}  // namespace sw::shell
