// Where the mouse and the keys go: the mouse's place is kept for every frame; in play a press
// marks, selects and inserts pieces and presses the help-element button; then the top window
// takes the event. The bot's hands go the same way as a player's.
#pragma once

#include <cstdint>

#include "engine/media/redraw_grid.h"
#include "platform/tick_source.h"
#include "shell/bot_player.h"
#include "shell/game_state.h"
#include "shell/interface_session.h"
#include "shell/play_session.h"

namespace sw::shell {

class InputRouter {
 public:
  InputRouter(GameStateRecord& state, const platform::TickSource& clock, PlaySession& play,
              InterfaceSession& interface, media::RedrawGrid& grid)
      : state_(state), clock_(clock), play_(play), interface_(interface), grid_(grid) {}

  void MouseMove(uint32_t shift, int x, int y);
  // Buttons numbered as platform::MouseButton numbers them: 0 left, 1 right.
  void MouseDown(int button, uint32_t shift, int x, int y);
  void MouseUp(int button, uint32_t shift, int x, int y);
  void MouseWheel(uint32_t shift, int delta, int x, int y, bool& handled);
  void KeyDown(int key, uint32_t shift);
  void KeyPress(char16_t character);
  // The bot's moves, presses and releases due now.
  void LetBotPlay();

 private:
  void PressInPlay(int button, int x, int y);

  GameStateRecord& state_;
  const platform::TickSource& clock_;
  PlaySession& play_;
  InterfaceSession& interface_;
  media::RedrawGrid& grid_;
};

}  // namespace sw::shell
