/*
 * Checks the piece pictures that the piece-type file leads to, and reads PNG sizes from their
 * headers. CheckPieces loads the types through the game's own loader and builds each expected name
 * from a type's layers and colours, or from its layer masks. Each name goes to CheckPiecePicture.
 * One Size per type is shared across those calls, so every later picture is measured against the
 * first readable one.
 */
#include <string>

#include "gameplay/piece_types.h"
#include "shell/data_check_parts.h"
#include "shell/data_names.h"

namespace sw::shell {

namespace {

// The layers of a mask as the picture names write them: "13" for layers 1 and 3.
std::string LayerDigits(unsigned mask) {
  std::string digits;
  for (int layer = 1; layer <= gameplay::kMaxLayers; ++layer) {
    // Bit layer-1 stands for that layer, so mask 5 (binary 101) gives "13". Bits above kMaxLayers
    // are never written.
    if (mask & (1u << (layer - 1))) digits += std::to_string(layer);
  }
  return digits;
}

struct Size {
  int width = 0, height = 0;
};

// Checks that the picture is there and is a PNG of the type's one size.
void CheckPiecePicture(data::FileFolder& folder, const std::string& name, const std::string& type,
                       Size& size, std::vector<std::string>& problems) {
  const int index = folder.IndexOfFile(name);
  if (index < 0) {
    problems.push_back(name + ": missing, needed by piece type " + type);
    return;
  }
  Size own;
  if (!PngSize(folder.ReadFile(index).Text(), own.width, own.height)) {
    problems.push_back(name + ": not a PNG picture");
  } else if (size.width == 0) {
    size = own;
  } else if (own.width != size.width || own.height != size.height) {
    problems.push_back(name + ": " + std::to_string(own.width) + "x" + std::to_string(own.height) +
                       ", but the other pictures of " + type + " are " +
                       std::to_string(size.width) + "x" + std::to_string(size.height));
  }
}

}  // namespace

bool PngSize(std::string_view bytes, int& width, int& height) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // A PNG opens with its 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type.
  // The type therefore sits at 12, and the width and height at 16 and 20. 24 bytes is the least
  // that holds them.
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
    return false;
  }
  auto big_endian = [&](size_t at) {
    int value = 0;
    for (size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  width = big_endian(16);
  height = big_endian(20);
  return true;
}

void CheckPieces(data::FileFolder& folder, std::vector<std::string>& problems) {
  gameplay::PieceTypes types;
  try {
    gameplay::LoadPieceTypes(folder, types);
  } catch (const std::exception& error) {
    problems.push_back(std::string(kPieceTypesFile) + ": " + error.what());
    return;
  }
  // An empty list is reported, and the loop below then checks nothing.
  if (types.empty()) problems.push_back(std::string(kPieceTypesFile) + ": no piece type");
  for (size_t t = 0; t < types.size(); ++t) {
    const gameplay::PieceType& type = types[t];
    // Every non-empty layer combination is a mask from 1 to masks-1. With piece_count 3, masks is
    // 8, and masks 1 to 7 give _1, _2, _12, _3, _13, _23 and _123.
    const unsigned masks = 1u << type.piece_count;
    Size size;
    if (type.make_images) {
      for (int layer = 0; layer < type.piece_count; ++layer) {
        for (int colour = 0; colour < type.color_count; ++colour) {
          CheckPiecePicture(folder,
                            type.pieces[layer] + type.colors[colour].image_post_fix + ".png",
                            type.name, size, problems);
        }
      }
    } else {
      for (unsigned mask = 1; mask < masks; ++mask) {
        CheckPiecePicture(folder, type.name + "_" + LayerDigits(mask) + ".png", type.name, size,
                          problems);
      }
    }
    // Only the first type has ghost pictures, and they must match the size fixed by that type's
    // own pictures.
    if (t == 0) {
      for (unsigned mask = 1; mask < masks; ++mask) {
        CheckPiecePicture(folder, type.name + "_" + LayerDigits(mask) + "ghost.png",
                          type.name + " (ghosts)", size, problems);
      }
    }
  }
}

}  // namespace sw::shell
