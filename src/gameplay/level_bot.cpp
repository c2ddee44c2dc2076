#include "gameplay/level_bot.h"

#include <optional>
#include <vector>

#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// A chain this close to its path end is worth a help element.
constexpr int64_t kHelpElementDanger = 6000;

struct Candidate {
  FishRef ref;
  ScreenClick click;
  int32_t path_time = 0;
};

bool OnScreen(const ScreenClick& click) {
  return click.X >= 0 && click.Y >= 0 && click.X < kScreenWidth && click.Y < kScreenHeight;
}

// Path time the belt's leading piece has left before the path end; none for a belt without one
// that could be lost.
std::optional<int64_t> LeaderTimeLeft(const TFishkaLenta& belt, int32_t now) {
  if (belt.Empty()) return std::nullopt;
  const TFish& leader = belt.Fishkas.front();
  if (leader.IsDying() || leader.IsBall() || leader.BonusKind == bkDragon) return std::nullopt;
  return int64_t{belt.PathDuration} - leader.PathTime(now);
}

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
      if (!OnScreen(click)) continue;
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

std::optional<ScreenClick> ChooseBotClick(const GamePlay& play, int32_t now) {
  const PlayState& state = play.State();
  const TFishkaLentas& belts = play.Level().Lentas;
  if (state.Mode == PlayMode::Action && state.Player.ReverserCount > 0 &&
      now >= state.ReverseUntil) {
    for (const TFishkaLenta& belt : belts) {
      const std::optional<int64_t> left = LeaderTimeLeft(belt, now);
      if (!left || *left >= kHelpElementDanger) continue;
      const platform::Rect button = play.HelpElementButton();
      return ScreenClick{button.left, button.top};
    }
  }
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    const std::optional<int64_t> left = LeaderTimeLeft(belts[b], now);
    if (!left || *left >= belts[b].PathDuration / 2) continue;
    for (int i = 0; i < belts[b].Count(); ++i) {
      const TFish& piece = belts[b].Fishkas[i];
      if (piece.BonusKind != bkDragon || piece.IsDying() || piece.StartTime > now) continue;
      const ScreenClick click{RoundToInt(piece.CentreX()), RoundToInt(piece.CentreY())};
      if (OnScreen(click) && play.FindFishkaOnLenta(click.X, click.Y) == FishRef{b, i}) {
        return click;
      }
    }
  }
  return std::nullopt;
}

}  // namespace sw::gameplay
