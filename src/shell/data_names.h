// Every file and picture name the game looks up in its data, in one table: the code that loads
// them takes the names from here, and `starweave-tool check-data` checks a distribution
// against the same table, so the two cannot drift apart. Names of pieces and levels that
// follow from the data itself (FishkaTypes.xml, the level files) are derived, not listed.
#pragma once

#include <span>
#include <string_view>

#include "engine/media/picture_list.h"
#include "gameplay/piece_types.h"
#include "gameplay/play_screen_layout.h"

namespace sw::shell {

enum class DataPlace {
  Archive,  // an entry of game.zxc
  Beside,   // a file beside the program, in the data folder
};

struct DataName {
  std::string_view name;
  DataPlace place;
  std::string_view needed_by;  // who looks it up, for the report of a missing name
};

// Fonts, loaded in this order at start-up.
inline constexpr std::string_view kFontFiles[] = {"KepUnicode.xml", "Artistik.xml",
                                                  "ArtistikDigits.xml"};
inline constexpr std::string_view kSurfaceListFile = media::kSurfaceListName;
// The game's base name with ".li": every window of the game.
inline constexpr std::string_view kInterfaceFile = "Starweave.li";
inline constexpr std::string_view kCursorPicture = "Cursor.png";
inline constexpr std::string_view kGameParamsFile = "GameParams.xml";
inline constexpr std::string_view kPieceTypesFile = gameplay::kPieceTypesFile;
inline constexpr std::string_view kDragonPicture = "DragonRed.png";

// The files the game cannot start or play without.
std::span<const DataName> RequiredFiles();
// The pictures the code draws or measures by name; all are loaded at start-up through
// surfaces.dat, the cursor first.
std::span<const DataName> NamedPictures();

}  // namespace sw::shell
