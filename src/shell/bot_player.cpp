/*
 * Plays the game by spreading each move the level bot chooses over successive Act calls at least
 * kStepTime apart. Step 0 asks for a move, remembers its source and target pieces, and clicks
 * button 1 at the source to drop any selection. Step 1 clicks the source, step 2 moves to the
 * target, and step 3 clicks it. Each later step finds the remembered piece again, and the move is
 * abandoned when that piece is gone, changed, dying or still being inserted.
 */
#include "shell/bot_player.h"

#include "gameplay/game_time.h"
#include "gameplay/level_bot.h"

namespace sw::shell {

namespace {

// Time between the steps of a move: long enough for each to be seen, as quick as a player.
constexpr int32_t kStepTime = 150;
// The shorter wait used when the level bot offers no move.
constexpr int32_t kRetryTime = 100;

BotInput Move(const gameplay::ScreenClick& at) {
  return {BotInput::Kind::kMove, at.x, at.y, 0};
}

void Click(std::vector<BotInput>& inputs, const gameplay::ScreenClick& at, int button) {
  inputs.push_back({BotInput::Kind::kDown, at.x, at.y, button});
  inputs.push_back({BotInput::Kind::kUp, at.x, at.y, button});
}

}  // namespace

BotPlayer::Aim BotPlayer::AimAt(const gameplay::GamePlay& play,
                                const gameplay::ScreenClick& click) const {
  Aim aim;
  // A click that hits no piece leaves ref unset, so Locate later fails and the move is dropped.
  aim.ref = play.FindPieceOnBelt(click.x, click.y);
  if (!aim.ref.IsSet()) return aim;
  const gameplay::Piece& piece = play.PieceAt(aim.ref);
  aim.layers = piece.layers;
  aim.colour = piece.colour;
  aim.type = piece.type;
  return aim;
}

std::optional<gameplay::ScreenClick> BotPlayer::Locate(const gameplay::GamePlay& play,
                                                       const Aim& aim) const {
  const gameplay::Belts& belts = play.Level().belts;
  // The belt and index must still exist, because pieces may have been removed since the move was
  // chosen.
  if (!aim.ref.IsSet() || aim.ref.belt >= static_cast<int>(belts.size()) ||
      aim.ref.index >= belts[static_cast<size_t>(aim.ref.belt)].Count()) {
    return std::nullopt;
  }
  const gameplay::Piece& piece = play.PieceAt(aim.ref);
  // Layers, colour and type must all match, so a different piece that has moved into the same slot
  // is not clicked.
  if (piece.layers != aim.layers || piece.colour != aim.colour || piece.type != aim.type ||
      piece.IsDying() || piece.insert_until > 0) {
    return std::nullopt;
  }
  return gameplay::ScreenClick{gameplay::RoundToInt(piece.CentreX()),
                               gameplay::RoundToInt(piece.CentreY())};
}

std::vector<BotInput> BotPlayer::Act(const gameplay::GamePlay& play, int32_t now) {
  std::vector<BotInput> inputs;
  // For example, with next_step_ at 1150, a call at 1100 returns no inputs.
  if (play.Level().level_stopped || now < next_step_) return inputs;
  // Set before any branch, so every step, an abandoned one included, waits kStepTime unless the
  // retry time replaces it.
  next_step_ = now + kStepTime;
  if (step_ == 0) {
    const std::optional<gameplay::BotMove> move = gameplay::ChooseBotMove(play, now);
    if (!move) {
      next_step_ = now + kRetryTime;
      return inputs;
    }
    source_ = AimAt(play, move->source);
    target_ = AimAt(play, move->target);
    // A selection left over from the last move is dropped first, as a player would.
    Click(inputs, move->source, 1);
    inputs.push_back(Move(move->source));
    step_ = 1;
    return inputs;
  }
  const std::optional<gameplay::ScreenClick> at = Locate(play, step_ == 1 ? source_ : target_);
  if (!at) {
    // The next call after kStepTime chooses a new move.
    step_ = 0;
    return inputs;
  }
  if (step_ == 2) {
    inputs.push_back(Move(*at));
  } else {
    inputs.push_back(Move(*at));
    Click(inputs, *at, 0);
  }
  // Steps run 0, 1, 2, 3 and back to 0.
  step_ = step_ == 3 ? 0 : step_ + 1;
  return inputs;
}

}  // namespace sw::shell
