// The result codes the display output reports its failures with: DirectDraw's own numbers,
// so the log reads as it always has (texts in engine/media/display_result.h).
#pragma once

#include <cstdint>

namespace sw::platform {

using DisplayResult = uint32_t;

inline constexpr DisplayResult DD_OK = 0;
inline constexpr DisplayResult DDERR_GENERIC = 0x80004005;
inline constexpr DisplayResult DDERR_OUTOFMEMORY = 0x8007000E;
inline constexpr DisplayResult DDERR_INVALIDPIXELFORMAT = 0x88760000 + 145;
inline constexpr DisplayResult DDERR_INVALIDMODE = 0x88760000 + 120;
inline constexpr DisplayResult DDERR_NODIRECTDRAWSUPPORT = 0x88760000 + 222;
inline constexpr DisplayResult DDERR_NOEXCLUSIVEMODE = 0x88760000 + 225;
inline constexpr DisplayResult DDERR_OUTOFVIDEOMEMORY = 0x88760000 + 380;
inline constexpr DisplayResult DDERR_SURFACELOST = 0x88760000 + 450;
inline constexpr DisplayResult DDERR_NODIRECTDRAWHW = 0x88760000 + 563;

}  // namespace sw::platform
