// The codes the game's input handlers work with: virtual-key numbers, mouse buttons and
// shift-state bits, as the interface scripts and key tables of the game expect them.
#pragma once

#include <cstdint>

namespace sw::platform {

namespace vk {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kMenu = 18;  // Alt
inline constexpr int kPause = 19;
inline constexpr int kCapital = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPrior = 33;
inline constexpr int kNext = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int k0 = 48;  // '0'..'9' are 48..57
inline constexpr int kA = 65;  // 'A'..'Z' are 65..90
inline constexpr int kNumpad0 = 96;
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;  // F1..F12 are 112..123
inline constexpr int kF2 = 113;
inline constexpr int kF4 = 115;
inline constexpr int kF5 = 116;
inline constexpr int kF6 = 117;
inline constexpr int kF9 = 120;
inline constexpr int kOem1 = 186;       // ;
inline constexpr int kOemPlus = 187;    // =
inline constexpr int kOemComma = 188;   // ,
inline constexpr int kOemMinus = 189;   // -
inline constexpr int kOemPeriod = 190;  // .
inline constexpr int kOem2 = 191;       // /
inline constexpr int kOem3 = 192;       // `
inline constexpr int kOem4 = 219;       // [
inline constexpr int kOem5 = 220;       // backslash
inline constexpr int kOem6 = 221;       // ]
inline constexpr int kOem7 = 222;       // '
}  // namespace vk

enum class MouseButton { kLeft = 0, kRight = 1, kMiddle = 2 };

// Shift-state bits.
namespace shift {
inline constexpr uint32_t kShift = 1;
inline constexpr uint32_t kAlt = 2;
inline constexpr uint32_t kCtrl = 4;
inline constexpr uint32_t kLeft = 8;
inline constexpr uint32_t kRight = 16;
inline constexpr uint32_t kMiddle = 32;
inline constexpr uint32_t kDouble = 64;
}  // namespace shift

// One notch of the mouse wheel.
inline constexpr int kWheelDelta = 120;

// The private message that brings the loop back after activation: the window system's first
// user message (1024) + 200.
inline constexpr uint32_t kResumeLoopMessage = 1224;

}  // namespace sw::platform
