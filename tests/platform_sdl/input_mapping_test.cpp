/*
 * Checks the pure functions that translate SDL key codes, modifier and button masks, and mouse
 * buttons into the game's key codes, shift bits, button numbers and key-press control characters.
 */
#include "platform/sdl/sdl_input_mapping.h"

#include <gtest/gtest.h>

#include "platform/input_codes.h"

namespace sw::platform {
namespace {

TEST(InputMapping, VirtualKeys) {
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_F2, 113},
      {SDLK_F4, 115},    {SDLK_F5, 116},      {SDLK_F6, 117},    {SDLK_F9, 120},
      {SDLK_a, 'A'},     {SDLK_z, 'Z'},       {SDLK_0, '0'},     {SDLK_9, '9'},
      {SDLK_LEFT, 37},   {SDLK_DOWN, 40},     {SDLK_DELETE, 46}, {SDLK_BACKSPACE, 8},
      {SDLK_LCTRL, 17},  {SDLK_RALT, 18},     {SDLK_KP_0, 96},   {SDLK_KP_9, 105},
      {SDLK_MINUS, 189}, {SDLK_QUOTE, 222},   {SDLK_F12, 123},   {SDLK_SPACE, 32},
      {SDLK_MENU, 0},
  };
  for (const auto& [key, expected] : cases) {
    // Letters map to uppercase ASCII and digits to ASCII digits, keypad digits get their own
    // codes, and an unmapped key such as Menu gives 0.
    EXPECT_EQ(VirtualKeyFromSdl(key), expected) << SDL_GetKeyName(key);
  }
}

TEST(InputMapping, ShiftStateBits) {
  EXPECT_EQ(ShiftStateFromSdl(KMOD_LSHIFT, 0), shift::kShift);
  EXPECT_EQ(ShiftStateFromSdl(KMOD_RCTRL | KMOD_LALT, 0), shift::kCtrl | shift::kAlt);
  EXPECT_EQ(ShiftStateFromSdl(0, SDL_BUTTON_LMASK | SDL_BUTTON_MMASK),
            shift::kLeft | shift::kMiddle);
  // Caps Lock and Num Lock contribute no bits.
  EXPECT_EQ(ShiftStateFromSdl(KMOD_CAPS | KMOD_NUM, SDL_BUTTON_RMASK), shift::kRight);
}

TEST(InputMapping, MouseButtons) {
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
  // Buttons beyond the first three give -1.
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

TEST(InputMapping, ControlCharactersOfKeyPresses) {
  EXPECT_EQ(ControlCharacterFromSdl(SDLK_BACKSPACE, 0), 8);
  EXPECT_EQ(ControlCharacterFromSdl(SDLK_TAB, 0), 9);
  EXPECT_EQ(ControlCharacterFromSdl(SDLK_RETURN, 0), 13);
  EXPECT_EQ(ControlCharacterFromSdl(SDLK_ESCAPE, 0), 27);
  // Ctrl with a letter gives its control character, so Ctrl+C is 3.
  EXPECT_EQ(ControlCharacterFromSdl(SDLK_c, KMOD_LCTRL), 3);
  EXPECT_EQ(ControlCharacterFromSdl(SDLK_c, KMOD_LCTRL | KMOD_RALT), 0);  // AltGr combinations
  EXPECT_EQ(ControlCharacterFromSdl(SDLK_c, 0), 0);                       // arrives as text input
}

}  // namespace
}  // namespace sw::platform
