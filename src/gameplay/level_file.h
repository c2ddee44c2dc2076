// Reading a level file ("Level" + number + ".xml") into a new level record. Nothing outside
// the record changes while it is read, so a file that fails leaves the running level whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/game_params.h"
#include "gameplay/game_pictures.h"
#include "gameplay/level.h"
#include "gameplay/piece_types.h"
#include "gameplay/effect_sources.h"

namespace sw::core {
class XmlTag;
}

namespace sw::gameplay {

struct LevelSound {
  std::string name;
  int32_t period = 0;
  int32_t work_period = 0;
  int32_t pause_period = 0;
};

struct LevelFile {
  LevelRecord level;
  std::vector<LevelSound> sounds;  // registered once the level is in place
};

struct LevelReadContext {
  const GamePlayParams& params;
  const PieceTypes& types;
  double speed_multiplier = 1.0;  // 1 during demo playback
  EffectSources& effects;         // the intro's and the level effects' files
  const GamePictures& pictures;
  int32_t now = 0;
};

// Reads the level below the document's first top-level tag; a tag other than
// "ChristmasLevel" gives an empty level. Fails with GameDataError naming `name` and the fault:
// a missing required attribute or tag, a malformed strict integer or path script, an effect
// file that cannot be loaded, a piece of a type or colour that `Types` lacks, belts without
// level_pieces, or bonus weights none of which is above 0.
LevelFile ReadLevelFile(const core::XmlTag* root, std::string_view name,
                        const LevelReadContext& context);

}  // namespace sw::gameplay
