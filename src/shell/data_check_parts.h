// The checks of data_check.cpp that follow the game's own data files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"

namespace sw::shell {

// Every entry of the archive reads whole, and after the first start's conversion every picture
// loads through the game's own loader; each one that fails is named with the reason. False when
// some entry cannot be read at all.
bool CheckEntries(const std::filesystem::path& archive_path, data::FileFolder& folder,
                  std::vector<std::string>& problems);

// The piece pictures FishkaTypes.xml leads to: every layer in every colour (or every layer
// combination), all of one size per type, and the ghost pictures of the first type.
void CheckPieces(data::FileFolder& folder, std::vector<std::string>& problems);
// The level files from Level1.xml on: each loads as the game loads it, its pictures are there,
// its belts stay on the screen and run long enough for the alerts; Level0.xml equals Level1.xml.
void CheckLevels(data::FileFolder& folder, std::vector<std::string>& problems);

// The effect files the game names: each loads, its pictures are in the archive and among the
// start-up pictures, flights have a path to steer, and effects end unless they are meant to last.
void CheckEffects(data::FileFolder& folder, const std::vector<std::string>& start_up,
                  std::vector<std::string>& problems);
// The pictures the effects the game names draw, from the effect files of an archive folder being
// staged; a file that cannot be read fails with the effects engine's text.
std::vector<std::string> EffectPictures(const std::filesystem::path& stage_dir);

// The interface file loads, holds the windows the code opens and names only pictures the
// archive holds.
void CheckInterface(data::FileFolder& folder, std::vector<std::string>& problems);

// Width and height from a PNG's header; nothing when the bytes are no PNG.
bool PngSize(std::string_view bytes, int& width, int& height);

}  // namespace sw::shell
