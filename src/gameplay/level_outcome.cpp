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
std::optional<int64_t> BonusMarksBound(const Belt& belt, int32_t now) {
  // With two or more pieces the bound is the second piece's path time, so the marks cover the path
  // from its end back to that piece.
  if (belt.Count() >= 2) return belt.pieces[1].PathTime(now);
  if (belt.Count() == 1) return belt.pieces[0].PathTime(now);
  return std::nullopt;
}

}  // namespace

// Returns a reference, so LevelComplete and RestoreLevelState write the current mode's level
// number through it.
int32_t& GamePlay::ModeLevel() {
  PlayerStanding& player = state_.player;
  return state_.mode == PlayMode::Action ? player.action_level : player.strategic_level;
}

int32_t GamePlay::ModeScore() const {
  const PlayerStanding& player = state_.player;
  return state_.mode == PlayMode::Action ? player.action_score : player.strategic_score;
}

void GamePlay::RaiseSpeedMultiplier() {
  double& multiplier = state_.player.speed_multiplier;
  multiplier += params_.mult_speed_inc;
  // Without a top in the parameters the multiplier would drop to 0 and stop every belt.
  if (params_.mult_speed_max > 0) multiplier = std::min(multiplier, params_.mult_speed_max);
}

void GamePlay::LowerSpeedMultiplier() {
  double& multiplier = state_.player.speed_multiplier;
  multiplier = std::max(params_.mult_speed_min, multiplier - params_.mult_speed_dec);
}

void GamePlay::CheckGoal(int32_t now) {
  LevelRecord& level = state_.level;
  // The win runs once, because later calls see level_stopped or a non-running outcome. A level
  // whose count is 0 counts as won at the first check.
  if (state_.outcome != LevelOutcome::Running || level.level_stopped ||
      level.completed_pieces < level.complete_piece_count) {
    return;
  }
  level.level_stopped = true;
  state_.outcome = LevelOutcome::Won;
  CreateLevelCompleteEffect(now);
  events_.StopAllSounds();
  events_.PlaySoundEvent("LevelComplete");
}

void GamePlay::CreateLevelCompleteEffect(int32_t now) {
  for (Belt& belt : state_.level.belts) {
    int64_t delay = 0;
    if (state_.mode == PlayMode::Action) {
      // Bonus marks along the stretch the chain has left empty, one every 3000 ms of path.
      const std::optional<int64_t> bound = BonusMarksBound(belt, now);
      // Marks go from the path end backwards while they are still beyond the bound. Example:
      // path_duration 20000 and bound 12000 give marks at 20000, 17000 and 14000, started at
      // delays 0, 100 and 200. The delay then becomes 1300.
      for (int64_t time = belt.path_duration; bound && time > *bound; time -= kBonusMarkStep) {
        const fx::Vector3 point = belt.PathPoint(static_cast<int32_t>(time));
        EffectStart mark;
        mark.name = "LevelCompleteBonus";
        mark.file = "efLevelCompleteBonus.xml";
        mark.x = RoundToInt(point[0]);
        mark.y = RoundToInt(point[1]);
        mark.start = AddTime(now, delay);
        mark.points = kBonusMarkPoints;
        events_.StartGameEffect(mark);
        mark.points = 0;
        // Each mark is started twice, once carrying 50 points and once with none.
        events_.StartGameEffect(mark);
        delay += kBonusMarkDelay;
      }
      delay += kAfterBonusMarks;
    }
    for (int j = 0; j < belt.Count(); ++j) {
      Piece& piece = belt.pieces[j];
      // Dying pieces are skipped, but j still counts them, so break times keep their 70 ms slots
      // by position.
      if (piece.IsDying()) continue;
      // The first piece breaks at now plus delay, and each next one 70 ms later. Outside the
      // action game the delay is 0.
      const int32_t at = AddTime(now, delay + int64_t{kBreakDelay} * j);
      if (piece.bonus_kind == bkBallWaiting && piece.bonus_effect) piece.bonus_effect->start = at;
      piece.completion_effect = PieceEffect{"efBreakFishkaLite.xml", piece.picture, at};
      piece.shot_hit_time = at;
      piece.effect_end = AddTime(at, kLastBreakTime);
      // The piece stays dying until 500 ms after its break, when its effect ends.
      piece.dying_until = piece.effect_end;
      piece.bonus_kind = bkNone;
    }
  }
}

void GamePlay::LevelComplete() {
  PlayerStanding& player = state_.player;
  // On action level 2, the first completion while the window is armed only shows the help-element
  // window and reopens the level. The counting below waits for a later call.
  if (state_.mode == PlayMode::Action && player.action_level == 2 &&
      state_.help_element_window_armed) {
    state_.help_element_window_armed = false;
    state_.level.level_stopped = false;
    events_.ShowLevelScreen(LevelScreen::HelpElementWindow);
    return;
  }
  const int32_t level_start_score =
      state_.mode == PlayMode::Action ? player.prev_action_score : player.prev_strategic_score;
  LevelStatistics line;
  line.finished = true;
  line.level = ModeLevel();
  // Score earned in this level: for example, 5400 now against 3900 at its start gives 1500.
  line.level_score = ClampTime(int64_t{ModeScore()} - level_start_score);
  line.speed_multiplier = player.speed_multiplier;
  events_.WriteLevelStatistics(line);
  player.prev_action_score = player.action_score;
  player.prev_strategic_score = player.strategic_score;
  int32_t& number = ModeLevel();
  // Written through the reference, so the current mode's counter is the one raised.
  number = AddTime(number, 1);
  state_.outcome = LevelOutcome::Completed;

  // Progress is saved once everything it holds has changed.
  if (events_.HasFile("Level" + std::to_string(number) + ".xml")) {
    // Only when a next level file exists do the ring count, help count display and multiplier
    // move. Finishing the last level saves without raising the multiplier.
    if (player.defence_ring_count < kMaxDefenceRings) player.defence_ring_count += 1;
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
  line.level = ModeLevel();
  line.speed_multiplier = state_.player.speed_multiplier;
  events_.WriteLevelStatistics(line);
  events_.SavePlayer();
  state_.outcome = LevelOutcome::Lost;
  // A non-zero lose_speed switches TickLoseTimer on, and lose_step times its speed-ups.
  state_.lose_speed = kLoseStartSpeed;
  state_.lose_step = now;
  events_.ShowLevelScreen(LevelScreen::LoseRunOut);
  events_.StopAllSounds();
  events_.PlaySoundEvent("GameOver");
}

void GamePlay::TickLoseTimer(int32_t now, int32_t elapsed) {
  // 0 means no run-off is in progress.
  if (state_.lose_speed == 0) return;
  // When more than 30 ms have passed since the last step, the speed grows by 30. It stops at 1000,
  // reached from 100 after 30 steps.
  if (int64_t{state_.lose_step} + kLoseStep < now) {
    state_.lose_step = now;
    if (state_.lose_speed < kLoseTopSpeed) state_.lose_speed += kLoseStep;
  }
  const int32_t move =
      RoundToInt(std::min(1.0, static_cast<double>(elapsed) / kLoseStep) * state_.lose_speed);
  bool empty = true;
  for (int b = 0; b < static_cast<int>(state_.level.belts.size()); ++b) {
    Belt& belt = state_.level.belts[b];
    for (Piece& piece : belt.pieces) {
      // Moving the start time back advances the piece along its path by move.
      piece.start_time = AddTime(piece.start_time, -int64_t{move});
      if (piece.PathTime(now) > belt.path_duration) {
        // 1 is earlier than any now above 1, so the pass below deletes the piece.
        piece.dying_until = 1;
      } else {
        belt.PlacePiece(piece, now);
      }
    }
    // Deleting from the back keeps the indices still to visit valid.
    for (int i = belt.Count() - 1; i >= 0; --i) {
      const Piece& piece = belt.pieces[i];
      if (piece.dying_until > 0 && piece.dying_until < now) DeletePieceFromBelt(b, i);
    }
    empty = empty && belt.Empty();
  }
  if (!empty) return;
  state_.lose_speed = 0;
  events_.ShowLevelScreen(LevelScreen::GameOver);
}

void GamePlay::SaveLevelState() {
  // The level record is moved out and replaced by an empty one. Hover and marks are dropped rather
  // than saved.
  state_.saved = SavedLevel{ModeLevel(), std::move(state_.level), state_.selected_piece};
  state_.level = LevelRecord{};
  state_.selected_piece = {};
  state_.hover_piece = {};
  state_.marked_pieces.clear();
  state_.group_marked = false;
}

void GamePlay::RestoreLevelState() {
  if (!state_.saved) return;
  ModeLevel() = state_.saved->level_number;
  state_.level = std::move(state_.saved->level);
  state_.selected_piece = state_.saved->selected_piece;
  state_.saved.reset();
  state_.hover_piece = {};
  state_.marked_pieces.clear();
  state_.group_marked = false;
}

}  // namespace sw::gameplay
