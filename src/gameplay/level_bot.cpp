/*
 * Picks the bot's next action by reading the game through a const reference. ClickablePieces
 * gathers the pieces a click can take, each with its rounded centre and path time. ChooseBotMove
 * tries every ordered pair of them. ChooseBotClick first looks for a single click: the
 * help-element button, then a dragon. Every click is a rounded piece centre inside 800 by 600 that
 * the hit test maps back to that same piece.
 */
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

// path_time ranks moves: a larger value means the target is further along its path.
struct Candidate {
  PieceRef ref;
  ScreenClick click;
  int32_t path_time = 0;
};

bool OnScreen(const ScreenClick& click) {
  return click.x >= 0 && click.y >= 0 && click.x < kScreenWidth && click.y < kScreenHeight;
}

// Path time the belt's leading piece has left before the path end; none for a belt without one
// that could be lost.
std::optional<int64_t> LeaderTimeLeft(const Belt& belt, int32_t now) {
  if (belt.Empty()) return std::nullopt;
  const Piece& leader = belt.pieces.front();
  if (leader.IsDying() || leader.IsBall() || leader.bonus_kind == bkDragon) return std::nullopt;
  // Widened to 64 bits before subtracting. A leader already past the end gives a negative value,
  // which the callers treat as in danger.
  return int64_t{belt.path_duration} - leader.PathTime(now);
}

// The pieces a click can take: on the screen, alive, not special and not busy, found by the
// hit test at their own centre.
std::vector<Candidate> ClickablePieces(const GamePlay& play, int32_t now) {
  std::vector<Candidate> pieces;
  const Belts& belts = play.Level().belts;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      const Piece& piece = belts[b].pieces[i];
      // A start_time after now means the piece is not yet born. A piece with insert_until above 0
      // is treated as busy and skipped.
      if (piece.start_time > now || piece.IsDying() || piece.IsBall()) continue;
      if (piece.bonus_kind == bkDragon || piece.insert_until > 0) continue;
      const ScreenClick click{RoundToInt(piece.CentreX()), RoundToInt(piece.CentreY())};
      if (!OnScreen(click)) continue;
      // A piece covered at its centre by another gets a different hit and is left out.
      if (!(play.FindPieceOnBelt(click.x, click.y) == PieceRef{b, i})) continue;
      pieces.push_back({{b, i}, click, piece.PathTime(now)});
    }
  }
  return pieces;
}

bool Fits(const Piece& source, const Piece& target) {
  return source.type == target.type &&
         (source.colour == target.colour || source.ghost || target.ghost) &&
         (source.layers & target.layers) == 0;
}

}  // namespace

std::optional<BotMove> ChooseBotMove(const GamePlay& play, int32_t now) {
  const std::vector<Candidate> pieces = ClickablePieces(play, now);
  std::optional<BotMove> best;
  int32_t best_time = 0;
  for (const Candidate& source : pieces) {
    for (const Candidate& target : pieces) {
      // A piece never pairs with itself. Fits needs the same type, equal colours unless either
      // piece is a ghost, and no layer bit in common.
      if (source.ref == target.ref || !Fits(play.PieceAt(source.ref), play.PieceAt(target.ref))) {
        continue;
      }
      const bool completes = play.PutInsideMarkedToOnWillComplete(source.ref, target.ref);
      // A completing move beats any move that does not. Between moves alike, the larger target
      // path time wins, and the strict comparison keeps the first move found on a tie. Example: a
      // non-completing best with target time 9000 loses to a completing move with target time
      // 2000.
      const bool better = !best || (completes && !best->completes) ||
                          (completes == best->completes && target.path_time > best_time);
      if (!better) continue;
      best = BotMove{source.click, target.click, completes};
      best_time = target.path_time;
    }
  }
  return best;
}

std::optional<ScreenClick> ChooseBotClick(const GamePlay& play, int32_t now) {
  const PlayState& state = play.State();
  const Belts& belts = play.Level().belts;
  if (state.mode == PlayMode::Action && state.player.help_element_count > 0 &&
      now >= state.reverse_until) {
    for (const Belt& belt : belts) {
      const std::optional<int64_t> left = LeaderTimeLeft(belt, now);
      if (!left || *left >= kHelpElementDanger) continue;
      const core::Rect button = play.HelpElementButton();
      // The button's top-left corner lies inside it, since PressHelpElementButton treats left and
      // top as inclusive.
      return ScreenClick{button.left, button.top};
    }
  }
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    const std::optional<int64_t> left = LeaderTimeLeft(belts[b], now);
    // Only belts whose leader has less than half the path left count: with path_duration 60000,
    // under 30000.
    if (!left || *left >= belts[b].path_duration / 2) continue;
    for (int i = 0; i < belts[b].Count(); ++i) {
      const Piece& piece = belts[b].pieces[i];
      if (piece.bonus_kind != bkDragon || piece.IsDying() || piece.start_time > now) continue;
      const ScreenClick click{RoundToInt(piece.CentreX()), RoundToInt(piece.CentreY())};
      if (OnScreen(click) && play.FindPieceOnBelt(click.x, click.y) == PieceRef{b, i}) {
        return click;
      }
    }
  }
  return std::nullopt;
}

}  // namespace sw::gameplay
