/*
 * Reads the piece types from the file's XML text. Each FishkaType tag becomes a PieceType built
 * from its attributes and from its PieceOrder, Colors and DrawSequence children. The types are
 * collected in a local list first, so a GameDataError thrown partway leaves the caller's list as
 * it was; the error is re-thrown with the file name in front. LoadPieceTypes finds the file in a
 * folder and hands its text on.
 */
#include "gameplay/piece_types.h"

#include "engine/core/string_functions.h"
#include "engine/data/file_folder.h"
#include "gameplay/data_error.h"
#include "gameplay/data_file_reading.h"

namespace sw::gameplay {

namespace {

int32_t LayerNumber(std::string_view text) {
  const int32_t num = StrictInt(text);
  if (num < 1 || num > kMaxLayers) {
    throw GameDataError("layer number " + std::to_string(num) + " is not 1, 2 or 3");
  }
  return num;
}

void ReadPieceOrder(const core::XmlTag& order, PieceType& type) {
  int32_t num = 0;
  for (const auto& piece : order.Tags()) {
    if (piece->Name() != "Piece") continue;
    // A Piece without Num reuses the previous number. For example, Num=2 then a bare Picture=b
    // sets layer 2's picture to b.
    if (auto text = OptionalAttribute(*piece, "Num")) num = LayerNumber(*text);
    // A Piece without Num goes on with the previous one, so the first must have it.
    if (num == 0) RequiredAttribute(*piece, "Num");
    if (auto picture = OptionalAttribute(*piece, "Picture")) type.pieces[num - 1] = *picture;
  }
}

void ReadColors(const core::XmlTag& colors, PieceType& type) {
  // Every child tag counts toward color_count and the limit. A tag other than Color keeps its
  // slot's default entry, since index i is the tag's position.
  if (colors.Tags().size() > kMaxColors) {
    throw GameDataError("more than " + std::to_string(kMaxColors) + " colours in type " +
                        type.name);
  }
  type.color_count = static_cast<uint8_t>(colors.Tags().size());
  for (size_t i = 0; i < colors.Tags().size(); ++i) {
    const core::XmlTag& tag = *colors.Tags()[i];
    if (tag.Name() != "Color") continue;
    PieceColour& color = type.colors[i];
    color.hue = StrictInt(RequiredAttribute(tag, "Hue"));
    color.saturation = StrictInt(RequiredAttribute(tag, "Saturation"));
    color.lightnes = StrictInt(RequiredAttribute(tag, "Lightnes"));
    color.image_post_fix = OptionalAttribute(tag, "ImagePostFix").value_or("");
  }
}

void ReadDrawSequence(const core::XmlTag& sequence, PieceType& type) {
  for (const auto& tag : sequence.Tags()) {
    DrawStep step;
    if (tag->Name() == "DrawPiece") {
      step.num = StrictInt(RequiredAttribute(*tag, "Num"));
      if (auto rect = OptionalAttribute(*tag, "Rect")) {
        // A missing word reads as kNoWord, which counts 0.
        step.left = LenientInt(core::GetWord(*rect, 1));
        step.top = LenientInt(core::GetWord(*rect, 2));
        step.right = LenientInt(core::GetWord(*rect, 3));
        step.bottom = LenientInt(core::GetWord(*rect, 4));
      }
    }
    // Every child tag adds a step. One that is not DrawPiece adds the default: layer 0, drawn
    // whole because left stays -1.
    type.draw_sequence.push_back(step);
  }
}

PieceType ReadType(const core::XmlTag& tag) {
  PieceType type;
  type.name = RequiredAttribute(tag, "Name");
  const int32_t piece_count = StrictInt(RequiredAttribute(tag, "PieceCount"));
  // Pieces have room for three layers; a type of none could never be completed.
  if (piece_count < 1 || piece_count > kMaxLayers) {
    throw GameDataError("type " + type.name + " has " + std::to_string(piece_count) +
                        " layers; a type has 1 to 3");
  }
  type.piece_count = static_cast<uint8_t>(piece_count);
  type.frame_count = StrictInt(RequiredAttribute(tag, "FrameCount"));
  // Only the exact text "false" turns image making off; a missing attribute leaves it on.
  type.make_images = OptionalAttribute(tag, "MakeImages") != "false";
  if (const auto* order = tag.FindTag("PieceOrder")) ReadPieceOrder(*order, type);
  if (const auto* colors = tag.FindTag("Colors")) ReadColors(*colors, type);
  if (const auto* sequence = tag.FindTag("DrawSequence")) ReadDrawSequence(*sequence, type);
  return type;
}

}  // namespace

void ReadPieceTypes(std::string_view text, PieceTypes& types) {
  const auto document = ParseDataFile(text, "");
  const core::XmlTag* root = RootTag(*document, "FishkaTypes");
  // A null root adds nothing.
  if (root == nullptr) return;
  PieceTypes read;
  try {
    for (const auto& tag : root->Tags()) {
      if (tag->Name() == "FishkaType") read.push_back(ReadType(*tag));
    }
  } catch (const GameDataError& error) {
    throw GameDataError(std::string(kPieceTypesFile) + ": " + error.what());
  }
  for (auto& type : read) types.push_back(std::move(type));
}

void LoadPieceTypes(data::FileFolder& folder, PieceTypes& types) {
  const int index = folder.IndexOfFile(kPieceTypesFile);
  if (index < 0) {
    throw GameDataError("Can not find " + std::string(kPieceTypesFile) + "in file folder");
  }
  ReadPieceTypes(folder.ReadFile(index).Text(), types);
}

}  // namespace sw::gameplay
