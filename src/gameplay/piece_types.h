// The piece types of FishkaTypes.xml: a type's layer pictures, colour variants and the order its
// layers are drawn in. A piece's type number is its index here, in file order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw::data {
class FileFolder;
}

namespace sw::gameplay {

inline constexpr int kMaxLayers = 3;
inline constexpr int kMaxColors = 8;

struct PieceColour {
  std::string image_post_fix;
  int32_t hue = 0;
  int32_t saturation = 0;
  int32_t lightnes = 0;
};

struct DrawStep {
  int32_t num = 0;  // layer drawn
  // Source rectangle; left is -1 when the whole layer picture is drawn.
  int32_t left = -1, top = 0, right = 0, bottom = 0;
};

struct PieceType {
  std::string name;
  uint8_t piece_count = 0;  // layers of a complete piece, 1 to 3
  uint8_t color_count = 0;
  std::array<std::string, kMaxLayers> pieces;  // picture of layer 1, 2, 3
  std::array<PieceColour, kMaxColors> colors;
  std::vector<DrawStep> draw_sequence;
  bool make_images = true;
  int32_t frame_count = 0;
};

using PieceTypes = std::vector<PieceType>;

inline constexpr std::string_view kPieceTypesFile = "FishkaTypes.xml";

// Appends the types of the file's text to `types`. Fails with GameDataError for a file without
// tags, and, naming the file, for a malformed strict integer, a missing required attribute, a
// layer number outside 1..3, a layer count outside 1..3 or more than 8 colours; `types` is
// then left as it was.
void ReadPieceTypes(std::string_view text, PieceTypes& types);
// The same from "FishkaTypes.xml" of the folder; fails when the folder lacks it.
void LoadPieceTypes(data::FileFolder& folder, PieceTypes& types);

}  // namespace sw::gameplay
