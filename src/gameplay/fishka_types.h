// The piece types of FishkaTypes.xml: a type's layer pictures, colour variants and the order its
// layers are drawn in. A piece's type number is its index here, in file order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw::media {
class TFileFolder;
}

namespace sw::gameplay {

inline constexpr int kMaxLayers = 3;
inline constexpr int kMaxColors = 8;

struct TFishColor {
  std::string ImagePostFix;
  int32_t Hue = 0;
  int32_t Saturation = 0;
  int32_t Lightnes = 0;
};

struct TDrawStep {
  int32_t Num = 0;  // layer drawn
  // Source rectangle; Left is -1 when the whole layer picture is drawn.
  int32_t Left = -1, Top = 0, Right = 0, Bottom = 0;
};

struct TFishkaType {
  std::string Name;
  uint8_t PieceCount = 0;  // layers of a complete piece, 1 to 3
  uint8_t ColorCount = 0;
  std::array<std::string, kMaxLayers> Pieces;  // picture of layer 1, 2, 3
  std::array<TFishColor, kMaxColors> Colors;
  std::vector<TDrawStep> DrawSequence;
  bool MakeImages = true;
  int32_t FrameCount = 0;
};

using TFishkaTypes = std::vector<TFishkaType>;

inline constexpr std::string_view kFishkaTypesFile = "FishkaTypes.xml";

// Appends the types of the file's text to `types`. Fails with GameDataError for a file without
// tags, and, naming the file, for a malformed strict integer, a missing required attribute, a
// layer number outside 1..3, a layer count outside 1..3 or more than 8 colours; `types` is
// then left as it was.
void ReadFishkaTypes(std::string_view text, TFishkaTypes& types);
// The same from "FishkaTypes.xml" of the folder; fails when the folder lacks it.
void LoadFishkaTypes(media::TFileFolder& folder, TFishkaTypes& types);

}  // namespace sw::gameplay
