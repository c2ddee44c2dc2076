/*
 * Reads piece type definitions from the fishka types data file. Each FishkaType tag becomes a
 * TFishkaType with its layer count, frame count, per-layer pictures, colours and draw sequence. A
 * data error inside the types is thrown again with the file name in front. Types reach the
 * caller's list only after all of them were read, so a failure leaves the list unchanged.
 */
#include "gameplay/fishka_types.h"

#include "engine/media/file_folder.h"
#include "engine/ui/string_functions.h"
#include "gameplay/data_error.h"
#include "gameplay/data_file_reading.h"

namespace sw::gameplay {

namespace {

int32_t LayerNumber(std::string_view text) {
  const int32_t num = StrictInt(text);
  // Only 1 to kMaxLayers passes, and the message names that range as 1, 2 or 3.
  if (num < 1 || num > kMaxLayers) {
    throw GameDataError("layer number " + std::to_string(num) + " is not 1, 2 or 3");
  }
  return num;
}

void ReadPieceOrder(const ui::TKepXMLTag& order, TFishkaType& type) {
  int32_t num = 0;
  for (const auto& piece : order.Tags()) {
    if (piece->Name() != "Piece") continue;
    // Num carries over between Piece tags. After Num=2, a Piece without Num also writes layer 2's
    // picture.
    if (auto text = OptionalAttribute(*piece, "Num")) num = LayerNumber(*text);
    // A Piece without Num goes on with the previous one, so the first must have it.
    if (num == 0) RequiredAttribute(*piece, "Num");
    // Stored at num - 1, so layer 1's picture is Pieces[0].
    if (auto picture = OptionalAttribute(*piece, "Picture")) type.Pieces[num - 1] = *picture;
  }
}

void ReadColors(const ui::TKepXMLTag& colors, TFishkaType& type) {
  // Tags of any name count here, so non-Color tags also take colour slots and add to ColorCount.
  if (colors.Tags().size() > kMaxColors) {
    throw GameDataError("more than " + std::to_string(kMaxColors) + " colours in type " +
                        type.Name);
  }
  type.ColorCount = static_cast<uint8_t>(colors.Tags().size());
  for (size_t i = 0; i < colors.Tags().size(); ++i) {
    const ui::TKepXMLTag& tag = *colors.Tags()[i];
    if (tag.Name() != "Color") continue;
    TFishColor& color = type.Colors[i];
    color.Hue = StrictInt(RequiredAttribute(tag, "Hue"));
    color.Saturation = StrictInt(RequiredAttribute(tag, "Saturation"));
    color.Lightnes = StrictInt(RequiredAttribute(tag, "Lightnes"));
    color.ImagePostFix = OptionalAttribute(tag, "ImagePostFix").value_or("");
  }
}

void ReadDrawSequence(const ui::TKepXMLTag& sequence, TFishkaType& type) {
  for (const auto& tag : sequence.Tags()) {
    TDrawStep step;
    // Tags other than DrawPiece still add a step with default values, which keeps the later steps
    // at their positions.
    if (tag->Name() == "DrawPiece") {
      step.Num = StrictInt(RequiredAttribute(*tag, "Num"));
      if (auto rect = OptionalAttribute(*tag, "Rect")) {
        // A missing word reads as kNoWord, which counts 0.
        step.Left = LenientInt(ui::GetWord(*rect, 1));
        step.Top = LenientInt(ui::GetWord(*rect, 2));
        step.Right = LenientInt(ui::GetWord(*rect, 3));
        step.Bottom = LenientInt(ui::GetWord(*rect, 4));
      }
    }
    type.DrawSequence.push_back(step);
  }
}

TFishkaType ReadType(const ui::TKepXMLTag& tag) {
  TFishkaType type;
  type.Name = RequiredAttribute(tag, "Name");
  const int32_t piece_count = StrictInt(RequiredAttribute(tag, "PieceCount"));
  // Pieces have room for three layers; a type of none could never be completed.
  if (piece_count < 1 || piece_count > kMaxLayers) {
    throw GameDataError("type " + type.Name + " has " + std::to_string(piece_count) +
                        " layers; a type has 1 to 3");
  }
  type.PieceCount = static_cast<uint8_t>(piece_count);
  type.FrameCount = StrictInt(RequiredAttribute(tag, "FrameCount"));
  // MakeImages is false only for the exact text false. A missing value or any other text means
  // true.
  type.MakeImages = OptionalAttribute(tag, "MakeImages") != "false";
  if (const auto* order = tag.FindTag("PieceOrder")) ReadPieceOrder(*order, type);
  if (const auto* colors = tag.FindTag("Colors")) ReadColors(*colors, type);
  if (const auto* sequence = tag.FindTag("DrawSequence")) ReadDrawSequence(*sequence, type);
  return type;
}

}  // namespace

void ReadFishkaTypes(std::string_view text, TFishkaTypes& types) {
  const auto document = ParseDataFile(text, "");
  const ui::TKepXMLTag* root = RootTag(*document, "FishkaTypes");
  // Without a FishkaTypes root, nothing is added.
  if (root == nullptr) return;
  TFishkaTypes read;
  try {
    for (const auto& tag : root->Tags()) {
      if (tag->Name() == "FishkaType") read.push_back(ReadType(*tag));
    }
  } catch (const GameDataError& error) {
    throw GameDataError(std::string(kFishkaTypesFile) + ": " + error.what());
  }
  // Appended only after every type was read without error.
  for (auto& type : read) types.push_back(std::move(type));
}

void LoadFishkaTypes(media::TFileFolder& folder, TFishkaTypes& types) {
  const int index = folder.IndexOfFile(kFishkaTypesFile);
  // A missing file is a data error, not an empty list.
  if (index < 0) {
    throw GameDataError("Can not find " + std::string(kFishkaTypesFile) + "in file folder");
  }
  ReadFishkaTypes(folder.ReadFile(index).Text(), types);
}

}  // namespace sw::gameplay
