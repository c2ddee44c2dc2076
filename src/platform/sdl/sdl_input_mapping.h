// SDL's keys, buttons and modifiers in the codes the game's input handlers use.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace sw::platform {

// The virtual-key number of an SDL key; 0 for keys the game has no number for.
int VirtualKeyFromSdl(SDL_Keycode key);
// Shift-state bits from keyboard modifiers and the mouse button mask of SDL_GetMouseState.
uint32_t ShiftStateFromSdl(Uint16 modifiers, Uint32 mouse_buttons);
// 0 left, 1 right, 2 middle; -1 for other buttons.
int MouseButtonFromSdl(Uint8 button);
// The control character a key sends as a key press (Backspace 8, Tab 9, Enter 13, Escape 27,
// Ctrl+letter 1..26), or 0 when the key sends text through text input instead.
char16_t ControlCharacterFromSdl(SDL_Keycode key, Uint16 modifiers);

}  // namespace sw::platform
