#include "shell/input_router.h"

#include "platform/input_codes.h"

namespace sw::shell {

void InputRouter::MouseMove(int x, int y) {
  state_.mouse_x = x;
  state_.mouse_y = y;
  state_.last_input_tick = clock_.Now();
  gameplay::GamePlay* rules = play_.Rules();
  if (state_.game_state == gsGamePlay && rules != nullptr) rules->ChangeMarkedPieceOn(x, y);
}

void InputRouter::MouseDown(int button, int x, int y) {
  gameplay::GamePlay* rules = play_.Rules();
  if (state_.game_state != gsGamePlay || state_.demo_playing || rules == nullptr) return;
  const int32_t now = static_cast<int32_t>(clock_.Now());
  if (button == static_cast<int>(platform::MouseButton::kLeft) && !rules->Level().level_stopped) {
    rules->LeftMouseDownInGamePlay(x, y, now);
  } else if (button == static_cast<int>(platform::MouseButton::kRight)) {
    // "WGame" counts as the top window until the interface engine exists.
    rules->RightMouseDownInGamePlay();
  }
  if (rules->PressHelpElementButton(state_.mouse_x, state_.mouse_y, now)) {
    grid_.FillRedrawRect(rules->HelpElementButton());
  }
}

void InputRouter::LetBotPlay() {
  for (const BotInput& input : play_.BotInputs()) {
    if (input.kind == BotInput::Kind::kMove) {
      MouseMove(input.x, input.y);
    } else if (input.kind == BotInput::Kind::kDown) {
      MouseDown(input.button, input.x, input.y);
    }
  }
}

}  // namespace sw::shell
