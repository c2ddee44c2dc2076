/*
 * Turns window-system and bot input into state updates, gameplay calls and interface-engine
 * events. The engine gets events only while the display has surfaces, and presses reach the rules
 * only in gsGamePlay outside demo playback.
 */
#include "shell/input_router.h"

#include "platform/input_codes.h"

namespace sw::shell {

void InputRouter::MouseMove(uint32_t shift, int x, int y) {
  state_.mouse_x = x;
  state_.mouse_y = y;
  // The position and input time are recorded even when no window takes the event.
  state_.last_input_tick = clock_.Now();
  if (interface_.TakesInput()) interface_.Engine().MouseMove(shift, x, y);
  gameplay::GamePlay* rules = play_.Rules();
  if (state_.game_state == gsGamePlay && rules != nullptr) rules->ChangeMarkedPieceOn(x, y);
}

void InputRouter::MouseDown(int button, uint32_t shift, int x, int y) {
  // Play handles the press first; then the interface engine sees the same press.
  if (state_.game_state == gsGamePlay && !state_.demo_playing) PressInPlay(button, x, y);
  if (interface_.TakesInput()) interface_.Engine().MouseDown(button, shift, x, y);
}

void InputRouter::PressInPlay(int button, int x, int y) {
  gameplay::GamePlay* rules = play_.Rules();
  if (rules == nullptr) return;
  // Clock ticks are passed to the rules as signed 32-bit values.
  const int32_t now = static_cast<int32_t>(clock_.Now());
  if (button == static_cast<int>(platform::MouseButton::kLeft) && !rules->Level().level_stopped) {
    rules->LeftMouseDownInGamePlay(x, y, now);
  } else if (button == static_cast<int>(platform::MouseButton::kRight) &&
             interface_.LevelUncovered()) {
    rules->RightMouseDownInGamePlay();
  }
  // The button is tested at the last recorded mouse place; a press on it marks the button's rect
  // for redraw.
  if (rules->PressHelpElementButton(state_.mouse_x, state_.mouse_y, now)) {
    grid_.FillRedrawRect(rules->HelpElementButton());
  }
}

void InputRouter::MouseUp(int button, uint32_t shift, int x, int y) {
  if (interface_.TakesInput()) interface_.Engine().MouseUp(button, shift, x, y);
}

void InputRouter::MouseWheel(uint32_t shift, int delta, int x, int y, bool& handled) {
  // The wheel has no part in play.
  if (state_.game_state == gsGamePlay || !interface_.TakesInput()) return;
  interface_.Engine().MouseWheel(shift, delta, {x, y}, handled);
}

void InputRouter::KeyDown(int key, uint32_t shift) {
  // Enter and Escape are the dialogs' shortcuts, never a window's key.
  if (key == platform::vk::kReturn || key == platform::vk::kEscape) return;
  if (interface_.TakesInput()) interface_.Engine().KeyDown(key, shift);
}

void InputRouter::KeyPress(char16_t character) {
  if (interface_.TakesInput()) interface_.Engine().KeyPress(character);
}

void InputRouter::LetBotPlay() {
  // Bot events go through the same public methods with shift 0, so the same filters apply: a press
  // while demo_playing is set, for example, never reaches the rules.
  for (const BotInput& input : play_.BotInputs()) {
    switch (input.kind) {
      case BotInput::Kind::kMove:
        MouseMove(0, input.x, input.y);
        break;
      case BotInput::Kind::kDown:
        MouseDown(input.button, 0, input.x, input.y);
        break;
      case BotInput::Kind::kUp:
        MouseUp(input.button, 0, input.x, input.y);
        break;
    }
  }
}

}  // namespace sw::shell
