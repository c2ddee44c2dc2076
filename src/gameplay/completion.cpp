// The tick after the belts: insertions that end, pieces that become complete and break, pieces
// that leave with their score, and the combo meter's announcements.
#include <algorithm>

#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kBreakTime = 1000;
constexpr int32_t kComboStep = 10;

bool AnyDying(const TFishkaLentas& belts) {
  for (const TFishkaLenta& belt : belts) {
    for (const TFish& piece : belt.Fishkas) {
      if (piece.IsDying()) return true;
    }
  }
  return false;
}

}  // namespace

bool GamePlay::FullFishka(const TFish& piece) const {
  const LayerSet full = FullLayers(types_[piece.Type].PieceCount);
  return (piece.Layers & full) == full;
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

void GamePlay::TickLentasMovePiecesTimer(int32_t now, int32_t elapsed) {
  TLevel& level = state_.Level;
  const int32_t combo_before = level.ComboLevel;
  const int32_t completed_before = level.CompletedFishes;
  bool completed = false;
  for (int b = 0; b < static_cast<int>(level.Lentas.size()); ++b) {
    for (int i = 0; i < level.Lentas[b].Count(); ++i)
      FinishInsertion(b, i, now, elapsed, completed);
    RemoveDeadPieces(b, now);
  }
  if (level.LevelStopped && state_.Outcome != LevelOutcome::Completed && !AnyDying(level.Lentas)) {
    LevelComplete();
  }
  if (!completed) return;
  AnnounceCombo(combo_before, now);
  GrowFinishBar(completed_before, now);
  CheckGoal(now);
}

void GamePlay::FinishInsertion(int belt_index, int index, int32_t now, int32_t elapsed,
                               bool& completed) {
  TLevel& level = state_.Level;
  TFishkaLenta& belt = level.Lentas[belt_index];
  TFish& piece = belt.Fishkas[index];
  if (piece.InsertUntil <= 0) return;
  const int32_t centre_x = RoundToInt(piece.CentreX());
  const int32_t centre_y = RoundToInt(piece.CentreY());
  if (piece.InsertUntil > now) {
    // The inserted piece flies straight in, arriving when the insertion ends.
    const double share =
        static_cast<double>(elapsed) / (int64_t{piece.InsertUntil} - now + elapsed);
    piece.FlyX = AddTime(piece.FlyX, RoundToInt((centre_x - int64_t{piece.FlyX}) * share));
    piece.FlyY = AddTime(piece.FlyY, RoundToInt((centre_y - int64_t{piece.FlyY}) * share));
    return;
  }
  piece.FlyX = centre_x;
  piece.FlyY = centre_y;
  piece.InsertUntil = -1;
  piece.InsertedPicture.clear();
  const std::string effect = GetInsetEffectName(piece.NewLayers & ~piece.Layers, piece.Layers);
  piece.Layers = piece.NewLayers;
  if (piece.Ghost && !piece.InsertedGhost) {
    piece.Colour = piece.InsertedColour;
    piece.Ghost = false;
  }
  SetPicture(piece, belt);
  if (!FullFishka(piece)) {
    piece.CompletionEffect = PieceEffect{effect, piece.Picture, now};
    piece.EffectEnd = AddTime(now, 300);
    return;
  }
  const int multiplier = ComboMultiplier();
  if (multiplier > 1) {
    StartEffect("Combo", "efComboX" + std::to_string(multiplier) + ".xml", piece.CentreX(),
                piece.CentreY(), now);
  }
  level.ComboLevel = std::min(kMaxComboLevel, level.ComboLevel + kComboStep);
  state_.Counts.MaxCombo = std::max(state_.Counts.MaxCombo, level.ComboLevel);
  piece.CompletionEffect = PieceEffect{"efBreakFishka.xml", piece.Picture, now};
  piece.DyingUntil = AddTime(now, kBreakTime);
  piece.EffectEnd = AddTime(now, kBreakTime);
  const bool bomb = piece.BonusKind == bkBomb;
  FireBonuses(belt_index, index, now);
  belt.GraceUntil = AddTime(now, 600);
  state_.SelectedFish = {};
  if (bomb) events_.PlaySoundEvent("CompleteBombBonus");
  level.CompletedFishes = std::min(AddTime(level.CompletedFishes, 1), level.CompleteFishCount);
  state_.Counts.Completions = AddTime(state_.Counts.Completions, 1);
  completed = true;
}

void GamePlay::RemoveDeadPieces(int belt_index, int32_t now) {
  TFishkas& pieces = state_.Level.Lentas[belt_index].Fishkas;
  for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
    TFish& piece = pieces[i];
    if (!piece.IsDying() || piece.DyingUntil >= now) continue;
    if (FullFishka(piece)) {
      int32_t points = ComboMultiplier() * 10;
      if (piece.Ghost) points += 15;
      if (piece.Marked) {
        points += 50;
        StartEffect("+50", "efBonus50.xml", piece.CentreX(), piece.CentreY(), now);
      }
      AddScore(points);
    }
    if (piece.BonusKind == bkDragon) {
      // The dragon is a new piece: it has scored as the piece it was and does not again.
      piece.Layers = 0;
      piece.Marked = false;
      piece.CarriedBonus = bkNone;
      MakeDragonFish(belt_index, i, now);
    } else {
      DeleteFishFromLenta(belt_index, i);
    }
  }
}

void GamePlay::AnnounceCombo(int32_t before, int32_t now) {
  const int32_t combo = state_.Level.ComboLevel;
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
