// The enumerations interface files write by name, and the host's answer for a size.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sw::ui {

// The order of each enumeration matches its names array below, entry by entry, so an enumerator's
// value is the index of its name.
enum class BlendingMode { kNormal, kAddBlend, kMulBlend, kAvrBlend, kAddBump, kMulBump, kAvrBump };
enum class AutoSize { kNone, kPicture, kCaption };
enum class PictureHAlign { kLeft, kCenter, kRight };
enum class PictureVAlign { kTop, kCenter, kBottom };
// HAlign and VAlign start with kNone, so their names arrays hold five entries each.
enum class HAlign { kNone, kLeft, kCenter, kRight, kJustify };
enum class VAlign { kNone, kTop, kCenter, kBottom, kJustify };
// This has no kNone, and it is the type that TagAlignment gives for rich-caption tags.
enum class TextAlignment { kLeft, kCenter, kRight, kJustify };
enum class TextLayout { kTop, kCenter, kBottom };

// These are the names as interface files write them. Each array has exactly as many entries as its
// enumeration.
inline constexpr std::array<std::string_view, 7> kBlendingModeNames = {
    "bmNormal", "bmAddBlend", "bmMulBlend", "bmAvrBlend", "bmAddBump", "bmMulBump", "bmAvrBump"};
inline constexpr std::array<std::string_view, 3> kAutoSizeNames = {"asNone", "asPicture",
                                                                   "asCaption"};
inline constexpr std::array<std::string_view, 3> kPictureHAlignNames = {"phaLeft", "phaCenter",
                                                                        "phaRight"};
inline constexpr std::array<std::string_view, 3> kPictureVAlignNames = {"pvaTop", "pvaCenter",
                                                                        "pvaBottom"};
inline constexpr std::array<std::string_view, 5> kHAlignNames = {"haNone", "haLeft", "haCenter",
                                                                 "haRight", "haJustify"};
inline constexpr std::array<std::string_view, 4> kTextAlignmentNames = {"taLeft", "taCenter",
                                                                        "taRight", "taJustify"};
inline constexpr std::array<std::string_view, 3> kTextLayoutNames = {"tlTop", "tlCenter",
                                                                     "tlBottom"};
inline constexpr std::array<std::string_view, 5> kVAlignNames = {"vaNone", "vaTop", "vaCenter",
                                                                 "vaBottom", "vaJustify"};

// A width and a height in pixels; 0 by 0 for a picture the host does not know.
struct Size {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Size&) const = default;
};

// The shift-state bits of input events, as the window system's handlers deliver them.
inline constexpr uint32_t kShiftKey = 1;
// Tested as a bit mask against the shift state, as the slider does while dragging.
inline constexpr uint32_t kLeftButtonHeld = 8;
inline constexpr int kTabKey = 9;
// Compared with the button number of press and release events.
inline constexpr int kLeftButton = 0;

}  // namespace sw::ui
