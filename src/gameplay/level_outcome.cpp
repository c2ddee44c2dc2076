// How a level ends: won when enough pieces are completed, with a bonus run along the empty path
// and the pieces left breaking one after another; lost when a piece reaches the path end, with
// every piece running off the belts. Either way the player's speed multiplier moves.
#include <algorithm>
#include <optional>

#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kBonusMarkStep = 3000;
constexpr int32_t kBonusMarkPoints = 50;
constexpr int32_t kBonusMarkDelay = 100;
constexpr int32_t kAfterBonusMarks = 1000;
constexpr int32_t kBreakDelay = 70;
constexpr int32_t kLastBreakTime = 500;
constexpr int32_t kLoseStartSpeed = 100;
constexpr int32_t kLoseTopSpeed = 1000;
constexpr int32_t kLoseStep = 30;

// Where the bonus marks stop: at the second piece, or at the only one; an empty belt has none.
std::optional<int64_t> BonusMarksBound(const TFishkaLenta& belt, int32_t now) {
  if (belt.Count() >= 2) return belt.Fishkas[1].PathTime(now);
  if (belt.Count() == 1) return belt.Fishkas[0].PathTime(now);
  return std::nullopt;
}

}  // namespace

int32_t& GamePlay::ModeLevel() {
  PlayerStanding& player = state_.Player;
  return state_.Mode == PlayMode::Action ? player.ActionLevel : player.StrategicLevel;
}

int32_t GamePlay::ModeScore() const {
  const PlayerStanding& player = state_.Player;
  return state_.Mode == PlayMode::Action ? player.ActionScore : player.StrategicScore;
}

void GamePlay::RaiseSpeedMultiplier() {
  double& multiplier = state_.Player.SpeedMultiplier;
  multiplier += params_.MultSpeedInc;
  // Without a top in the parameters the multiplier would drop to 0 and stop every belt.
  if (params_.MultSpeedMax > 0) multiplier = std::min(multiplier, params_.MultSpeedMax);
}

void GamePlay::LowerSpeedMultiplier() {
  double& multiplier = state_.Player.SpeedMultiplier;
  multiplier = std::max(params_.MultSpeedMin, multiplier - params_.MultSpeedDec);
}

void GamePlay::CheckGoal(int32_t now) {
  TLevel& level = state_.Level;
  if (state_.Outcome != LevelOutcome::Running || level.LevelStopped ||
      level.CompletedFishes < level.CompleteFishCount) {
    return;
  }
  level.LevelStopped = true;
  state_.Outcome = LevelOutcome::Won;
  CreateLevelCompleteEffect(now);
  events_.StopAllSounds();
  events_.PlaySoundEvent("LevelComplete");
}

void GamePlay::CreateLevelCompleteEffect(int32_t now) {
  for (TFishkaLenta& belt : state_.Level.Lentas) {
    int64_t delay = 0;
    if (state_.Mode == PlayMode::Action) {
      // Bonus marks along the stretch the chain has left empty, one every 3000 ms of path.
      const std::optional<int64_t> bound = BonusMarksBound(belt, now);
      for (int64_t time = belt.PathDuration; bound && time > *bound; time -= kBonusMarkStep) {
        const fx::Vector3 point = belt.PathPoint(static_cast<int32_t>(time));
        EffectStart mark;
        mark.Name = "LevelCompleteBonus";
        mark.File = "efLevelCompleteBonus.xml";
        mark.X = RoundToInt(point[0]);
        mark.Y = RoundToInt(point[1]);
        mark.Start = AddTime(now, delay);
        mark.Points = kBonusMarkPoints;
        events_.StartGameEffect(mark);
        mark.Points = 0;
        events_.StartGameEffect(mark);
        delay += kBonusMarkDelay;
      }
      delay += kAfterBonusMarks;
    }
    for (int j = 0; j < belt.Count(); ++j) {
      TFish& piece = belt.Fishkas[j];
      if (piece.IsDying()) continue;
      const int32_t at = AddTime(now, delay + int64_t{kBreakDelay} * j);
      if (piece.BonusKind == bkBallWaiting && piece.BonusEffect) piece.BonusEffect->Start = at;
      piece.CompletionEffect = PieceEffect{"efBreakFishkaLite.xml", piece.Picture, at};
      piece.ShotHitTime = at;
      piece.EffectEnd = AddTime(at, kLastBreakTime);
      piece.DyingUntil = piece.EffectEnd;
      piece.BonusKind = bkNone;
    }
  }
}

void GamePlay::LevelComplete() {
  PlayerStanding& player = state_.Player;
  if (state_.Mode == PlayMode::Action && player.ActionLevel == 2 && state_.HelpElementWindowArmed) {
    state_.HelpElementWindowArmed = false;
    state_.Level.LevelStopped = false;
    events_.ShowLevelScreen(LevelScreen::HelpElementWindow);
    return;
  }
  const int32_t level_start_score =
      state_.Mode == PlayMode::Action ? player.PrevActionScore : player.PrevStrategicScore;
  LevelStatistics line;
  line.Finished = true;
  line.Level = ModeLevel();
  line.LevelScore = ClampTime(int64_t{ModeScore()} - level_start_score);
  line.SpeedMultiplier = player.SpeedMultiplier;
  events_.WriteLevelStatistics(line);
  player.PrevActionScore = player.ActionScore;
  player.PrevStrategicScore = player.StrategicScore;
  int32_t& number = ModeLevel();
  number = AddTime(number, 1);
  state_.Outcome = LevelOutcome::Completed;

  // Progress is saved once everything it holds has changed.
  if (events_.HasFile("Level" + std::to_string(number) + ".xml")) {
    if (player.CrystalCount < kMaxCrystalCount) player.CrystalCount += 1;
    ShowHelpElementCount();
    RaiseSpeedMultiplier();
    events_.SavePlayer();
    events_.ShowLevelScreen(LevelScreen::BetweenLevels);
  } else {
    events_.SetProperty("WGameComplete_LYourScoreCount", "Caption", std::to_string(ModeScore()));
    events_.SavePlayer();
    events_.ShowLevelScreen(LevelScreen::GameComplete);
  }
}

void GamePlay::LoseLevel(int32_t now) {
  LowerSpeedMultiplier();
  LevelStatistics line;
  line.Level = ModeLevel();
  line.SpeedMultiplier = state_.Player.SpeedMultiplier;
  events_.WriteLevelStatistics(line);
  events_.SavePlayer();
  state_.Outcome = LevelOutcome::Lost;
  state_.LoseSpeed = kLoseStartSpeed;
  state_.LoseStep = now;
  events_.ShowLevelScreen(LevelScreen::LoseRunOut);
  events_.StopAllSounds();
  events_.PlaySoundEvent("GameOver");
}

void GamePlay::TickLoseTimer(int32_t now, int32_t elapsed) {
  if (state_.LoseSpeed == 0) return;
  if (int64_t{state_.LoseStep} + kLoseStep < now) {
    state_.LoseStep = now;
    if (state_.LoseSpeed < kLoseTopSpeed) state_.LoseSpeed += kLoseStep;
  }
  const int32_t move =
      RoundToInt(std::min(1.0, static_cast<double>(elapsed) / kLoseStep) * state_.LoseSpeed);
  bool empty = true;
  for (int b = 0; b < static_cast<int>(state_.Level.Lentas.size()); ++b) {
    TFishkaLenta& belt = state_.Level.Lentas[b];
    for (TFish& piece : belt.Fishkas) {
      piece.StartTime = AddTime(piece.StartTime, -int64_t{move});
      if (piece.PathTime(now) > belt.PathDuration) {
        piece.DyingUntil = 1;
      } else {
        belt.PlacePiece(piece, now);
      }
    }
    for (int i = belt.Count() - 1; i >= 0; --i) {
      const TFish& piece = belt.Fishkas[i];
      if (piece.DyingUntil > 0 && piece.DyingUntil < now) DeleteFishFromLenta(b, i);
    }
    empty = empty && belt.Empty();
  }
  if (!empty) return;
  state_.LoseSpeed = 0;
  events_.ShowLevelScreen(LevelScreen::GameOver);
}

void GamePlay::SaveLevelState() {
  state_.Saved = SavedLevel{ModeLevel(), std::move(state_.Level), state_.SelectedFish};
  state_.Level = TLevel{};
  state_.SelectedFish = {};
  state_.HoverFish = {};
  state_.MarkedFishes.clear();
  state_.GroupMarked = false;
}

void GamePlay::RestoreLevelState() {
  if (!state_.Saved) return;
  ModeLevel() = state_.Saved->LevelNumber;
  state_.Level = std::move(state_.Saved->Level);
  state_.SelectedFish = state_.Saved->SelectedFish;
  state_.Saved.reset();
  state_.HoverFish = {};
  state_.MarkedFishes.clear();
  state_.GroupMarked = false;
}

}  // namespace sw::gameplay
