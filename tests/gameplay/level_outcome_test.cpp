#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

constexpr LayerSet k1 = LayerBit(1);
constexpr LayerSet k2 = LayerBit(2);
constexpr LayerSet k3 = LayerBit(3);

// 60 pixels below the fixture's straight belt.
constexpr const char* kLowerPath = "Set Linear; Set Timing +0.1; Path (0,360) (1000,360);";

class LevelOutcomeTest : public GamePlayTest {
 protected:
  LevelOutcomeTest() {
    AddBelt(kStraightPath, 0.0);
    params_.MultSpeedMin = 0.5;
    params_.MultSpeedMax = 2.0;
    params_.MultSpeedInc = 0.1;
    params_.MultSpeedDec = 0.2;
  }
  // The completion tick alone, `elapsed` ms on.
  void Pass(int32_t elapsed) {
    now_ += elapsed;
    play_->TickLentasMovePiecesTimer(now_, elapsed);
  }
  // A piece `path_time` along belt `belt` now.
  TFish& At(int belt, int32_t path_time, LayerSet layers, int colour = 0) {
    return AddPiece(belt, layers, now_ - path_time, colour);
  }
  // The leading piece of belt 0 reaches the path end at the next tick of 16 ms.
  TFish& LeaderAtTheEnd() { return AddPiece(0, k1, now_ + 16 - 10001); }
  // ...and no Defence Ring is left.
  void LoseAtNextTick() {
    State().Player.CrystalCount = 0;
    Tick(16);
  }
  std::vector<EffectStart> Effects(const std::string& name) const {
    std::vector<EffectStart> found;
    for (const EffectStart& effect : events_.effects) {
      if (effect.Name == name) found.push_back(effect);
    }
    return found;
  }
};

TEST_F(LevelOutcomeTest, TheFinishBarTipMovesBy564OverTheGoal) {
  Level().CompleteFishCount = 20;
  for (int i = 0; i < 20; ++i) play_->BallArrived(now_);
  // 118 + 28.2 x count, rounded: steps of 28 and, every fifth or so, 29.
  std::vector<int32_t> tips;
  for (const EffectStart& effect : Effects("FinishBarBlick")) {
    EXPECT_EQ(effect.File, "efFinishBarLight.xml");
    EXPECT_EQ(effect.Y, 25);
    tips.push_back(effect.X);
  }
  EXPECT_EQ(tips, (std::vector<int32_t>{146, 174, 203, 231, 259, 287, 315, 344, 372, 400,
                                        428, 456, 485, 513, 541, 569, 597, 626, 654, 682}));
  EXPECT_EQ(events_.redraws.back(), (platform::Rect{116, 4, 683, 34}));
}

TEST_F(LevelOutcomeTest, AGoalReachedWhileAPieceIsInsertingWaitsForItToBreak) {
  Level().CompleteFishCount = 1;
  At(0, 8000, k2 | k3);
  At(0, 6000, k2 | k3, 1);
  At(0, 3000, k1);
  At(0, 2000, k1, 1);
  const int32_t first = now_;
  ASSERT_TRUE(play_->PutFishInsideFish(0, 0, 2, now_));
  Pass(100);
  ASSERT_TRUE(play_->PutFishInsideFish(0, 1, 2, now_));
  Pass(200);
  EXPECT_TRUE(Level().LevelStopped);
  EXPECT_EQ(State().Outcome, LevelOutcome::Won);
  EXPECT_EQ(events_.sounds_stopped, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"LevelComplete", kAtOnce}));

  // The second insertion still ends and its piece breaks as a completed one.
  Pass(100);
  EXPECT_EQ(State().Counts.Completions, 2);
  EXPECT_EQ(Level().CompletedFishes, 1);
  EXPECT_EQ(Piece(0, 1).DyingUntil, first + 400 + 1000);
  Pass(first + 1400 - now_);
  EXPECT_EQ(Belt().Count(), 1);
  EXPECT_TRUE(events_.screens.empty());
  Pass(1);
  EXPECT_EQ(Belt().Count(), 0);
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::GameComplete}));
  EXPECT_EQ(State().Outcome, LevelOutcome::Completed);
  EXPECT_EQ(State().Player.ActionScore, 2 * 10);
  // Once only.
  Pass(16);
  EXPECT_EQ(events_.screens.size(), 1u);
}

TEST_F(LevelOutcomeTest, TheLastPiecesBreakInTurnAfterBonusMarksAlongTheEmptyPath) {
  for (const PlayMode mode : {PlayMode::Action, PlayMode::Strategic}) {
    SCOPED_TRACE(mode == PlayMode::Action ? "action" : "strategic");
    const bool action = mode == PlayMode::Action;
    Level().Lentas.clear();
    AddBelt(kStraightPath, 0.0);
    AddBelt(kLowerPath, 0.0);
    AddBelt(kStraightPath, 0.0);
    events_.Clear();
    State().Mode = mode;
    State().Outcome = LevelOutcome::Running;
    Level().LevelStopped = false;
    Level().CompleteFishCount = 1;
    Level().CompletedFishes = 0;
    At(0, 9000, k1);
    At(0, 5500, k2);
    TFish& ball = At(0, 3000, k3);
    ball.BonusKind = bkBallWaiting;
    ball.BonusEffect = PieceEffect{"efBonusBall.xml", "", 1};
    At(0, 1000, k1).DyingUntil = now_ + 5000;
    At(1, 4000, k2);
    play_->BallArrived(now_);
    ASSERT_TRUE(Level().LevelStopped);

    // Marks every 3000 ms back from the path end while beyond the second piece (or the only
    // one), 100 ms apart, each belt from the start again; the first of each pair scores 50.
    const std::vector<EffectStart> marks = Effects("LevelCompleteBonus");
    if (action) {
      const struct {
        int32_t x, y, start, points;
      } expected[] = {{1000, 300, now_, 50},      {1000, 300, now_, 0},
                      {700, 300, now_ + 100, 50}, {700, 300, now_ + 100, 0},
                      {1000, 360, now_, 50},      {1000, 360, now_, 0},
                      {700, 360, now_ + 100, 50}, {700, 360, now_ + 100, 0}};
      ASSERT_EQ(marks.size(), std::size(expected));
      for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].File, "efLevelCompleteBonus.xml");
        EXPECT_EQ(marks[i].X, expected[i].x) << i;
        EXPECT_EQ(marks[i].Y, expected[i].y) << i;
        EXPECT_EQ(marks[i].Start, expected[i].start) << i;
        EXPECT_EQ(marks[i].Points, expected[i].points) << i;
      }
    } else {
      EXPECT_TRUE(marks.empty());
    }
    // Then 70 ms apart by index, after the marks and one second more in the action game.
    const int32_t from = now_ + (action ? 2 * 100 + 1000 : 0);
    for (const auto& [belt, index] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}}) {
      const TFish& piece = Piece(belt, index);
      const int32_t at = from + 70 * index;
      EXPECT_EQ(piece.CompletionEffect->File, "efBreakFishkaLite.xml");
      EXPECT_EQ(piece.CompletionEffect->Picture, piece.Picture);
      EXPECT_EQ(piece.CompletionEffect->Start, at);
      EXPECT_EQ(piece.ShotHitTime, at);
      EXPECT_EQ(piece.EffectEnd, at + 500);
      EXPECT_EQ(piece.DyingUntil, at + 500);
      EXPECT_EQ(piece.BonusKind, bkNone);
    }
    EXPECT_EQ(Piece(0, 2).BonusEffect->Start, from + 140);
    EXPECT_EQ(Piece(0, 3).DyingUntil, now_ + 5000);

    // They are not complete and score nothing.
    const int32_t score = State().Player.ActionScore + State().Player.StrategicScore;
    Pass(from + 641 - now_);
    EXPECT_EQ(Belt(0).Count(), 1);
    EXPECT_EQ(State().Player.ActionScore + State().Player.StrategicScore, score);
  }
}

TEST_F(LevelOutcomeTest, LevelCompleteMovesOnToTheNextLevelOrEndsTheGame) {
  params_.MultSpeedMax = 1.05;
  const struct {
    const char* name;
    PlayMode mode;
    int32_t level;
    bool next;
    int32_t rings, rings_after;
    double speed, speed_after;
    int32_t level_score;
  } cases[] = {
      {"next action level", PlayMode::Action, 4, true, 2, 3, 1.0, 1.05, 300},
      {"last action level", PlayMode::Action, 7, false, 2, 2, 1.0, 1.0, 300},
      {"next strategic level", PlayMode::Strategic, 3, true, 3, 3, 0.98, 1.05, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    events_ = RecordingEvents{};
    State().Mode = c.mode;
    PlayerStanding& player = State().Player;
    player = PlayerStanding{};
    player.ActionLevel = player.StrategicLevel = c.level;
    player.ActionScore = 900;
    player.PrevActionScore = 600;
    player.StrategicScore = 50;
    player.PrevStrategicScore = 20;
    player.CrystalCount = c.rings;
    player.ReverserCount = 2;
    player.SpeedMultiplier = c.speed;
    if (c.next) events_.files.insert("Level" + std::to_string(c.level + 1) + ".xml");
    play_->LevelComplete();

    ASSERT_EQ(events_.statistics.size(), 1u);
    EXPECT_TRUE(events_.statistics[0].Finished);
    EXPECT_EQ(events_.statistics[0].Level, c.level);
    EXPECT_EQ(events_.statistics[0].LevelScore, c.level_score);
    EXPECT_DOUBLE_EQ(events_.statistics[0].SpeedMultiplier, c.speed);
    EXPECT_EQ(player.PrevActionScore, 900);
    EXPECT_EQ(player.PrevStrategicScore, 50);
    const bool action = c.mode == PlayMode::Action;
    EXPECT_EQ(player.ActionLevel, c.level + (action ? 1 : 0));
    EXPECT_EQ(player.StrategicLevel, c.level + (action ? 0 : 1));
    EXPECT_EQ(player.CrystalCount, c.rings_after);
    EXPECT_DOUBLE_EQ(player.SpeedMultiplier, c.speed_after);
    EXPECT_EQ(events_.players_saved, 1);
    EXPECT_EQ(State().Outcome, LevelOutcome::Completed);
    if (c.next) {
      EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::BetweenLevels}));
      EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Caption"], "2");
      EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Visible"], "true");
    } else {
      EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::GameComplete}));
      EXPECT_EQ(events_.properties["WGameComplete_LYourScoreCount.Caption"], "900");
    }
  }
}

TEST_F(LevelOutcomeTest, ActionLevelTwoExplainsHelpElementsOncePerLoad) {
  State().Player.ActionLevel = 2;
  events_.files.insert("Level3.xml");
  Level().LevelStopped = true;
  play_->LevelComplete();
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::HelpElementWindow}));
  EXPECT_FALSE(Level().LevelStopped);
  EXPECT_TRUE(events_.statistics.empty());
  EXPECT_EQ(State().Player.ActionLevel, 2);

  // The window is closed: the completion it interrupted runs on the next tick.
  play_->ResumeLevelComplete();
  Tick(16);
  EXPECT_EQ(events_.screens,
            (std::vector<LevelScreen>{LevelScreen::HelpElementWindow, LevelScreen::BetweenLevels}));
  EXPECT_EQ(State().Player.ActionLevel, 3);

  // A new load arms the window again; the strategic game never shows it.
  FakeEffectSources effects;
  ASSERT_TRUE(play_->LoadLevelFromBytes("<ChristmasLevel/>\r\n", "Level2.xml", effects, now_));
  State().Player.ActionLevel = 2;
  events_.screens.clear();
  play_->LevelComplete();
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::HelpElementWindow}));
  State().Mode = PlayMode::Strategic;
  State().Player.StrategicLevel = 2;
  ASSERT_TRUE(play_->LoadLevelFromBytes("<ChristmasLevel/>\r\n", "Level2.xml", effects, now_));
  events_.screens.clear();
  play_->LevelComplete();
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::BetweenLevels}));
}

TEST_F(LevelOutcomeTest, ALostLevelIsWrittenDownAndItsPiecesRunOffEveryBelt) {
  AddBelt(kLowerPath, 0.0);
  State().Player.ActionLevel = 3;
  LeaderAtTheEnd();
  At(0, 5000, k2);
  At(0, 2000, k3).DyingUntil = now_ + 40;
  At(1, 7000, k1);
  At(1, 100, k2);
  At(1, -100000, k3);  // still to come: the run-out reaches its top speed
  LoseAtNextTick();
  const int32_t lost = now_;
  EXPECT_EQ(State().Outcome, LevelOutcome::Lost);
  ASSERT_EQ(events_.statistics.size(), 1u);
  EXPECT_FALSE(events_.statistics[0].Finished);
  EXPECT_EQ(events_.statistics[0].Level, 3);
  EXPECT_DOUBLE_EQ(events_.statistics[0].SpeedMultiplier, 0.8);
  EXPECT_EQ(events_.players_saved, 1);
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::LoseRunOut}));
  EXPECT_EQ(State().LoseSpeed, 100);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"GameOver", kAtOnce}));

  // 16/30 of 100, then 16/30 of 130 once 30 ms have passed, then all of 160.
  const int32_t start = Piece(1, 0).StartTime;
  play_->TickLoseTimer(lost + 16, 16);
  EXPECT_EQ(Piece(1, 0).StartTime, start - 53);
  // The piece that had reached the path end has run off.
  EXPECT_EQ(Belt(0).Count(), 2);
  play_->TickLoseTimer(lost + 32, 16);
  EXPECT_EQ(State().LoseSpeed, 130);
  EXPECT_EQ(Piece(1, 0).StartTime, start - 53 - 69);
  play_->TickLoseTimer(lost + 72, 40);
  EXPECT_EQ(Piece(1, 0).StartTime, start - 53 - 69 - 160);
  // Placed where it now is: 7000 + 16 + 282 + 72 ms along the lower belt.
  EXPECT_DOUBLE_EQ(Piece(1, 0).CentreX(), 737);
  // A piece that was breaking leaves when its time is up.
  EXPECT_EQ(Belt(0).Count(), 1);

  int32_t t = lost + 72;
  int32_t top_speed = 0;
  while (events_.screens.size() < 2 && t < lost + 60000) {
    top_speed = std::max(top_speed, State().LoseSpeed);
    t += 16;
    play_->TickLoseTimer(t, 16);
  }
  EXPECT_EQ(top_speed, 1000);
  EXPECT_EQ(events_.screens,
            (std::vector<LevelScreen>{LevelScreen::LoseRunOut, LevelScreen::GameOver}));
  for (const TFishkaLenta& belt : Level().Lentas) EXPECT_TRUE(belt.Empty());
  play_->TickLoseTimer(t + 16, 16);
  EXPECT_EQ(events_.screens.size(), 2u);
}

TEST_F(LevelOutcomeTest, TheSpeedMultiplierKeepsWithinItsBounds) {
  const struct {
    const char* name;
    bool won;
    double speed, speed_after;
    bool bounds;  // false: a parameters file without MultSpeed
  } cases[] = {
      {"a loss lowers it", false, 1.2, 1.0, true}, {"not below Min", false, 0.6, 0.5, true},
      {"at Min already", false, 0.5, 0.5, true},   {"a win raises it", true, 1.2, 1.3, true},
      {"not above Max", true, 1.95, 2.0, true},    {"at Max already", true, 2.0, 2.0, true},
      {"no bounds, won", true, 1.0, 1.0, false},   {"no bounds, lost", false, 1.0, 1.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bounds) params_ = GamePlayParams{};
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    AddBelt(kStraightPath, 0.0);
    State().Player.SpeedMultiplier = c.speed;
    events_.files = {"Level2.xml"};
    if (c.won) {
      play_->LevelComplete();
    } else {
      LeaderAtTheEnd();
      LoseAtNextTick();
    }
    EXPECT_DOUBLE_EQ(State().Player.SpeedMultiplier, c.speed_after);
  }
}

TEST_F(LevelOutcomeTest, TheRunningLevelIsPutAsideForTheInstructionsAndBroughtBack) {
  State().Mode = PlayMode::Strategic;
  State().Player.StrategicLevel = 5;
  At(0, 4000, k1);
  At(0, 3000, k2);
  Level().CompletedFishes = 7;
  Level().BonusWeights = {80, 10, 10};
  State().SelectedFish = {0, 1};
  play_->SaveLevelState();
  EXPECT_TRUE(Level().Lentas.empty());
  EXPECT_EQ(Level().CompletedFishes, 0);
  EXPECT_FALSE(State().SelectedFish.IsSet());

  // The instructions play a level of their own meanwhile.
  State().Player.StrategicLevel = 1;
  AddBelt(kLowerPath, 0.0);
  play_->RestoreLevelState();
  ASSERT_EQ(Level().Lentas.size(), 1u);
  EXPECT_EQ(Belt().Count(), 2);
  EXPECT_EQ(Belt().Fishkas[1].Layers, k2);
  EXPECT_EQ(Level().CompletedFishes, 7);
  EXPECT_EQ(Level().BonusWeights, (std::vector<int32_t>{80, 10, 10}));
  EXPECT_EQ(State().Player.StrategicLevel, 5);
  EXPECT_EQ(State().SelectedFish, (FishRef{0, 1}));
  EXPECT_FALSE(State().Saved);

  // Nothing to bring back: nothing changes.
  play_->RestoreLevelState();
  EXPECT_EQ(Belt().Count(), 2);
}

}  // namespace
}  // namespace sw::gameplay::testing
