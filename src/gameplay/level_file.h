// Reading a level file ("Level" + number + ".xml") into a new level record. Nothing outside
// the record changes while it is read, so a file that fails leaves the running level whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/fishka_types.h"
#include "gameplay/game_params.h"
#include "gameplay/game_pictures.h"
#include "gameplay/level.h"
#include "gameplay/screen_effects.h"

namespace sw::ui {
class TKepXMLTag;
}

namespace sw::gameplay {

struct LevelSound {
  std::string Name;
  int32_t Period = 0;
  int32_t WorkPeriod = 0;
  int32_t PausePeriod = 0;
};

struct LevelFile {
  TLevel Level;
  std::vector<LevelSound> Sounds;  // registered once the level is in place
};

struct LevelReadContext {
  const GamePlayParams& Params;
  const TFishkaTypes& Types;
  double SpeedMultiplier = 1.0;  // 1 during demo playback
  EffectSources& Effects;        // the intro's and the level effects' files
  const GamePictures& Pictures;
  int32_t Now = 0;
};

// Reads the level below the document's first top-level tag; a tag other than
// "ChristmasLevel" gives an empty level. Fails with GameDataError naming `name` and the fault:
// a missing required attribute or tag, a malformed strict integer or path script, an effect
// file that cannot be loaded, a piece of a type or colour that `Types` lacks, belts without
// LevelFishes, or bonus weights none of which is above 0.
LevelFile ReadLevelFile(const ui::TKepXMLTag* root, std::string_view name,
                        const LevelReadContext& context);

}  // namespace sw::gameplay
