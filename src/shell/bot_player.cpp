#include "shell/bot_player.h"

#include "gameplay/game_time.h"
#include "gameplay/level_bot.h"

namespace sw::shell {

namespace {

// Time between the steps of a move: long enough for each to be seen, as quick as a player.
constexpr int32_t kStepTime = 150;
constexpr int32_t kRetryTime = 100;

BotInput Move(const gameplay::ScreenClick& at) {
  return {BotInput::Kind::kMove, at.X, at.Y, 0};
}

void Click(std::vector<BotInput>& inputs, const gameplay::ScreenClick& at, int button) {
  inputs.push_back({BotInput::Kind::kDown, at.X, at.Y, button});
  inputs.push_back({BotInput::Kind::kUp, at.X, at.Y, button});
}

}  // namespace

BotPlayer::Aim BotPlayer::AimAt(const gameplay::GamePlay& play,
                                const gameplay::ScreenClick& click) const {
  Aim aim;
  aim.ref = play.FindFishkaOnLenta(click.X, click.Y);
  if (!aim.ref.IsSet()) return aim;
  const gameplay::TFish& piece = play.Fish(aim.ref);
  aim.layers = piece.Layers;
  aim.colour = piece.Colour;
  aim.type = piece.Type;
  return aim;
}

std::optional<gameplay::ScreenClick> BotPlayer::Locate(const gameplay::GamePlay& play,
                                                       const Aim& aim) const {
  const gameplay::TFishkaLentas& belts = play.Level().Lentas;
  if (!aim.ref.IsSet() || aim.ref.Belt >= static_cast<int>(belts.size()) ||
      aim.ref.Index >= belts[static_cast<size_t>(aim.ref.Belt)].Count()) {
    return std::nullopt;
  }
  const gameplay::TFish& piece = play.Fish(aim.ref);
  if (piece.Layers != aim.layers || piece.Colour != aim.colour || piece.Type != aim.type ||
      piece.IsDying() || piece.InsertUntil > 0) {
    return std::nullopt;
  }
  return gameplay::ScreenClick{gameplay::RoundToInt(piece.CentreX()),
                               gameplay::RoundToInt(piece.CentreY())};
}

std::vector<BotInput> BotPlayer::Act(const gameplay::GamePlay& play, int32_t now) {
  std::vector<BotInput> inputs;
  if (play.Level().LevelStopped || now < next_step_) return inputs;
  next_step_ = now + kStepTime;
  if (step_ == 0) {
    const std::optional<gameplay::BotMove> move = gameplay::ChooseBotMove(play, now);
    if (!move) {
      next_step_ = now + kRetryTime;
      return inputs;
    }
    source_ = AimAt(play, move->Source);
    target_ = AimAt(play, move->Target);
    // A selection left over from the last move is dropped first, as a player would.
    Click(inputs, move->Source, 1);
    inputs.push_back(Move(move->Source));
    step_ = 1;
    return inputs;
  }
  const std::optional<gameplay::ScreenClick> at = Locate(play, step_ == 1 ? source_ : target_);
  if (!at) {
    step_ = 0;
    return inputs;
  }
  if (step_ == 2) {
    inputs.push_back(Move(*at));
  } else {
    inputs.push_back(Move(*at));
    Click(inputs, *at, 0);
  }
  step_ = step_ == 3 ? 0 : step_ + 1;
  return inputs;
}

}  // namespace sw::shell
