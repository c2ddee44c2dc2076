// The tick after the belts: insertions that end, pieces that become complete and break, pieces
// that leave with their score, and the combo meter's announcements.
#include <algorithm>

#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kBreakTime = 1000;
constexpr int32_t kComboStep = 10;

bool AnyDying(const Belts& belts) {
  for (const Belt& belt : belts) {
    for (const Piece& piece : belt.pieces) {
      if (piece.IsDying()) return true;
    }
  }
  return false;
}

}  // namespace

bool GamePlay::FullPiece(const Piece& piece) const {
  const LayerSet full = FullLayers(types_[piece.type].piece_count);
  return (piece.layers & full) == full;
}

std::string GetInsetEffectName(LayerSet added, LayerSet kept) {
  std::string digits;
  for (const LayerSet layers : {added, kept}) {
    for (int layer = 1; layer <= kMaxLayers; ++layer) {
      if ((layers & LayerBit(layer)) != 0) digits += static_cast<char>('0' + layer);
    }
  }
  if (digits == "12" || digits == "13" || digits == "23") return "efInsert" + digits + ".xml";
  return "efInsert.xml";
}

void GamePlay::TickBeltsMovePiecesTimer(int32_t now, int32_t elapsed) {
  LevelRecord& level = state_.level;
  const int32_t combo_before = level.combo_level;
  const int32_t completed_before = level.completed_pieces;
  bool completed = false;
  for (int b = 0; b < static_cast<int>(level.belts.size()); ++b) {
    for (int i = 0; i < level.belts[b].Count(); ++i) FinishInsertion(b, i, now, elapsed, completed);
    RemoveDeadPieces(b, now);
  }
  if (level.level_stopped && state_.outcome != LevelOutcome::Completed && !AnyDying(level.belts)) {
    LevelComplete();
  }
  if (!completed) return;
  AnnounceCombo(combo_before, now);
  GrowFinishBar(completed_before, now);
  CheckGoal(now);
}

void GamePlay::FinishInsertion(int belt_index, int index, int32_t now, int32_t elapsed,
                               bool& completed) {
  LevelRecord& level = state_.level;
  Belt& belt = level.belts[belt_index];
  Piece& piece = belt.pieces[index];
  if (piece.insert_until <= 0) return;
  const int32_t centre_x = RoundToInt(piece.CentreX());
  const int32_t centre_y = RoundToInt(piece.CentreY());
  if (piece.insert_until > now) {
    // The inserted piece flies straight in, arriving when the insertion ends.
    const double share =
        static_cast<double>(elapsed) / (int64_t{piece.insert_until} - now + elapsed);
    piece.fly_x = AddTime(piece.fly_x, RoundToInt((centre_x - int64_t{piece.fly_x}) * share));
    piece.fly_y = AddTime(piece.fly_y, RoundToInt((centre_y - int64_t{piece.fly_y}) * share));
    return;
  }
  piece.fly_x = centre_x;
  piece.fly_y = centre_y;
  piece.insert_until = -1;
  piece.inserted_picture.clear();
  const std::string effect = GetInsetEffectName(piece.new_layers & ~piece.layers, piece.layers);
  piece.layers = piece.new_layers;
  if (piece.ghost && !piece.inserted_ghost) {
    piece.colour = piece.inserted_colour;
    piece.ghost = false;
  }
  SetPicture(piece, belt);
  if (!FullPiece(piece)) {
    piece.completion_effect = PieceEffect{effect, piece.picture, now};
    piece.effect_end = AddTime(now, 300);
    return;
  }
  const int multiplier = ComboMultiplier();
  if (multiplier > 1) {
    StartEffect("Combo", "efComboX" + std::to_string(multiplier) + ".xml", piece.CentreX(),
                piece.CentreY(), now);
  }
  level.combo_level = std::min(kMaxComboLevel, level.combo_level + kComboStep);
  state_.counts.max_combo = std::max(state_.counts.max_combo, level.combo_level);
  piece.completion_effect = PieceEffect{"efBreakFishka.xml", piece.picture, now};
  piece.dying_until = AddTime(now, kBreakTime);
  piece.effect_end = AddTime(now, kBreakTime);
  const bool bomb = piece.bonus_kind == bkBomb;
  FireBonuses(belt_index, index, now);
  belt.grace_until = AddTime(now, 600);
  state_.selected_piece = {};
  if (bomb) events_.PlaySoundEvent("CompleteBombBonus");
  level.completed_pieces = std::min(AddTime(level.completed_pieces, 1), level.complete_piece_count);
  state_.counts.completions = AddTime(state_.counts.completions, 1);
  completed = true;
}

void GamePlay::RemoveDeadPieces(int belt_index, int32_t now) {
  Pieces& pieces = state_.level.belts[belt_index].pieces;
  for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
    Piece& piece = pieces[i];
    if (!piece.IsDying() || piece.dying_until >= now) continue;
    if (FullPiece(piece)) {
      int32_t points = ComboMultiplier() * 10;
      if (piece.ghost) points += 15;
      if (piece.marked) {
        points += 50;
        StartEffect("+50", "efBonus50.xml", piece.CentreX(), piece.CentreY(), now);
      }
      AddScore(points);
    }
    if (piece.bonus_kind == bkDragon) {
      // The dragon is a new piece: it has scored as the piece it was and does not again.
      piece.layers = 0;
      piece.marked = false;
      piece.carried_bonus = bkNone;
      MakeDragonPiece(belt_index, i, now);
    } else {
      DeletePieceFromBelt(belt_index, i);
    }
  }
}

void GamePlay::AnnounceCombo(int32_t before, int32_t now) {
  const int32_t combo = state_.level.combo_level;
  if (combo >= 201 && before < 200) {
    StartEffect("efComboBox_ComboX4", "efComboBox_ComboX4.xml", 0, 0, now);
    events_.PlaySoundEvent("UpperComboLevel");
  } else if (combo >= 138 && before < 137) {
    StartEffect("efComboBox_ComboX3", "efComboBox_ComboX3.xml", 0, 0, now);
  } else if (combo >= 74 && before < 73) {
    StartEffect("efComboBox_ComboX2", "efComboBox_ComboX2.xml", 0, 0, now);
  }
}

}  // namespace sw::gameplay
