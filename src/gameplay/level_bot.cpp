#include "gameplay/level_bot.h"

#include <vector>

#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

struct Candidate {
  FishRef ref;
  ScreenClick click;
  int32_t path_time = 0;
};

// The pieces a click can take: on the screen, alive, not special and not busy, found by the
// hit test at their own centre.
std::vector<Candidate> ClickablePieces(const GamePlay& play, int32_t now) {
  std::vector<Candidate> pieces;
  const TFishkaLentas& belts = play.Level().Lentas;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      const TFish& piece = belts[b].Fishkas[i];
      if (piece.StartTime > now || piece.IsDying() || piece.IsBall()) continue;
      if (piece.BonusKind == bkDragon || piece.InsertUntil > 0) continue;
      const ScreenClick click{RoundToInt(piece.CentreX()), RoundToInt(piece.CentreY())};
      if (click.X < 0 || click.Y < 0 || click.X >= kScreenWidth || click.Y >= kScreenHeight) {
        continue;
      }
      if (!(play.FindFishkaOnLenta(click.X, click.Y) == FishRef{b, i})) continue;
      pieces.push_back({{b, i}, click, piece.PathTime(now)});
    }
  }
  return pieces;
}

bool Fits(const TFish& source, const TFish& target) {
  return source.Type == target.Type &&
         (source.Colour == target.Colour || source.Ghost || target.Ghost) &&
         (source.Layers & target.Layers) == 0;
}

}  // namespace

std::optional<BotMove> ChooseBotMove(const GamePlay& play, int32_t now) {
  const std::vector<Candidate> pieces = ClickablePieces(play, now);
  std::optional<BotMove> best;
  int32_t best_time = 0;
  for (const Candidate& source : pieces) {
    for (const Candidate& target : pieces) {
      if (source.ref == target.ref || !Fits(play.Fish(source.ref), play.Fish(target.ref))) {
        continue;
      }
      const bool completes = play.PutInsideMarkedToOnWillComplete(source.ref, target.ref);
      const bool better = !best || (completes && !best->Completes) ||
                          (completes == best->Completes && target.path_time > best_time);
      if (!better) continue;
      best = BotMove{source.click, target.click, completes};
      best_time = target.path_time;
    }
  }
  return best;
}

}  // namespace sw::gameplay
