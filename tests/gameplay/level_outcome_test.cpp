/*
 * Checks how a level ends. Reaching the goal, by BallArrived or by completions, stops the level.
 * In the action game it also stamps bonus marks along the empty path ends, and the remaining
 * pieces then break one after another. When the belts are empty, the completion runs once.
 * LevelComplete records statistics, saves the player, and either moves the mode's level on or ends
 * the game. A lost level runs every piece off at a rising speed through TickLoseTimer before
 * GameOver. The speed multiplier moves between mult_speed_min and mult_speed_max, and
 * SaveLevelState and RestoreLevelState park a running level and bring it back.
 */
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
  // Belt 0 stands still; the multiplier bounds and steps set here are the ones the speed tests
  // trace.
  LevelOutcomeTest() {
    AddBelt(kStraightPath, 0.0);
    params_.mult_speed_min = 0.5;
    params_.mult_speed_max = 2.0;
    params_.mult_speed_inc = 0.1;
    params_.mult_speed_dec = 0.2;
  }
  // The completion tick alone, `elapsed` ms on.
  void Pass(int32_t elapsed) {
    now_ += elapsed;
    // Only the belt timer runs; the input handling of TickGamePlayTimer is left out.
    play_->TickBeltsMovePiecesTimer(now_, elapsed);
  }
  // A piece `path_time` along belt `belt` now.
  Piece& At(int belt, int32_t path_time, LayerSet layers, int colour = 0) {
    // path_time ms along the straight path is path_time / 10 pixels.
    return AddPiece(belt, layers, now_ - path_time, colour);
  }
  // The leading piece of belt 0 reaches the path end at the next tick of 16 ms.
  Piece& LeaderAtTheEnd() { return AddPiece(0, k1, now_ + 16 - 10001); }
  // ...and no Defence Ring is left.
  void LoseAtNextTick() {
    State().player.defence_ring_count = 0;
    Tick(16);
  }
  std::vector<EffectStart> Effects(const std::string& name) const {
    std::vector<EffectStart> found;
    for (const EffectStart& effect : events_.effects) {
      if (effect.name == name) found.push_back(effect);
    }
    return found;
  }
};

TEST_F(LevelOutcomeTest, TheFinishBarTipMovesBy564OverTheGoal) {
  Level().complete_piece_count = 20;
  // Twenty arrivals reach the goal of 20; each moves the bar tip and starts one FinishBarBlick
  // effect at the tip.
  for (int i = 0; i < 20; ++i) play_->BallArrived(now_);
  // 118 + 28.2 x count, rounded: steps of 28 and, every fifth or so, 29.
  std::vector<int32_t> tips;
  for (const EffectStart& effect : Effects("FinishBarBlick")) {
    EXPECT_EQ(effect.file, "efFinishBarLight.xml");
    EXPECT_EQ(effect.y, 25);
    tips.push_back(effect.x);
  }
  EXPECT_EQ(tips, (std::vector<int32_t>{146, 174, 203, 231, 259, 287, 315, 344, 372, 400,
                                        428, 456, 485, 513, 541, 569, 597, 626, 654, 682}));
  // The last redraw runs from 116 to 683, one past the final tip at 682 = 118 + 564.
  EXPECT_EQ(events_.redraws.back(), (core::Rect{116, 4, 683, 34}));
}

TEST_F(LevelOutcomeTest, AGoalReachedWhileAPieceIsInsertingWaitsForItToBreak) {
  Level().complete_piece_count = 1;
  // Indices 0 and 1 are k2 | k3 pieces of colours 0 and 1; indices 2 and 3 are k1 pieces of the
  // same colours.
  At(0, 8000, k2 | k3);
  At(0, 6000, k2 | k3, 1);
  At(0, 3000, k1);
  At(0, 2000, k1, 1);
  const int32_t first = now_;
  // The colour-0 k1 goes into piece 0; 100 ms later the second call finds the colour-1 k1 at index
  // 2 and puts it into piece 1.
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 2, now_));
  Pass(100);
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 1, 2, now_));
  Pass(200);
  // By first + 300 the first completion has met the goal of 1: the level stops, sounds stop and
  // LevelComplete plays at once.
  EXPECT_TRUE(Level().level_stopped);
  EXPECT_EQ(State().outcome, LevelOutcome::Won);
  EXPECT_EQ(events_.sounds_stopped, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"LevelComplete", kAtOnce}));

  // The second insertion still ends and its piece breaks as a completed one.
  Pass(100);
  // The second insertion, begun 100 ms later, ends at first + 400; it counts in completions but
  // not in completed_pieces, which stays at 1, and its piece breaks for 1000 ms from then.
  EXPECT_EQ(State().counts.completions, 2);
  EXPECT_EQ(Level().completed_pieces, 1);
  EXPECT_EQ(PieceOn(0, 1).dying_until, first + 400 + 1000);
  Pass(first + 1400 - now_);
  // At first + 1400 the breaking piece is still there; it leaves only once its dying_until has
  // passed.
  EXPECT_EQ(BeltAt().Count(), 1);
  EXPECT_TRUE(events_.screens.empty());
  Pass(1);
  EXPECT_EQ(BeltAt().Count(), 0);
  // events_.files lists no next level, so the emptied level ends the game.
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::GameComplete}));
  EXPECT_EQ(State().outcome, LevelOutcome::Completed);
  // Two completions of 10 points each.
  EXPECT_EQ(State().player.action_score, 2 * 10);
  // Once only.
  Pass(16);
  EXPECT_EQ(events_.screens.size(), 1u);
}

TEST_F(LevelOutcomeTest, TheLastPiecesBreakInTurnAfterBonusMarksAlongTheEmptyPath) {
  for (const PlayMode mode : {PlayMode::Action, PlayMode::Strategic}) {
    SCOPED_TRACE(mode == PlayMode::Action ? "action" : "strategic");
    const bool action = mode == PlayMode::Action;
    // Each mode starts from three fresh belts: the straight one, the lower one and a second
    // straight one left empty.
    Level().belts.clear();
    AddBelt(kStraightPath, 0.0);
    AddBelt(kLowerPath, 0.0);
    AddBelt(kStraightPath, 0.0);
    events_.Clear();
    State().mode = mode;
    State().outcome = LevelOutcome::Running;
    Level().level_stopped = false;
    Level().complete_piece_count = 1;
    Level().completed_pieces = 0;
    At(0, 9000, k1);
    At(0, 5500, k2);
    Piece& ball = At(0, 3000, k3);
    ball.bonus_kind = bkBallWaiting;
    ball.bonus_effect = PieceEffect{"efBonusBall.xml", "", 1};
    // A piece already breaking keeps its own dying_until and is not broken again.
    At(0, 1000, k1).dying_until = now_ + 5000;
    At(1, 4000, k2);
    // One arrival meets the goal of 1.
    play_->BallArrived(now_);
    ASSERT_TRUE(Level().level_stopped);

    // Marks every 3000 ms back from the path end while beyond the second piece (or the only
    // one), 100 ms apart, each belt from the start again; the first of each pair scores 50.
    const std::vector<EffectStart> marks = Effects("LevelCompleteBonus");
    // Belt 0's second piece is at 5500 ms, so marks fall at 10000 and 7000 ms (x 1000 and 700) but
    // not at 4000; belt 1's only piece, at 4000 ms, gives the same two; the empty belt 2 gets
    // none.
    if (action) {
      const struct {
        int32_t x, y, start, points;
      } expected[] = {{1000, 300, now_, 50},      {1000, 300, now_, 0},
                      {700, 300, now_ + 100, 50}, {700, 300, now_ + 100, 0},
                      {1000, 360, now_, 50},      {1000, 360, now_, 0},
                      {700, 360, now_ + 100, 50}, {700, 360, now_ + 100, 0}};
      ASSERT_EQ(marks.size(), std::size(expected));
      for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].file, "efLevelCompleteBonus.xml");
        EXPECT_EQ(marks[i].x, expected[i].x) << i;
        EXPECT_EQ(marks[i].y, expected[i].y) << i;
        EXPECT_EQ(marks[i].start, expected[i].start) << i;
        EXPECT_EQ(marks[i].points, expected[i].points) << i;
      }
    } else {
      EXPECT_TRUE(marks.empty());
    }
    // Then 70 ms apart by index, after the marks and one second more in the action game.
    const int32_t from = now_ + (action ? 2 * 100 + 1000 : 0);
    for (const auto& [belt, index] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}}) {
      const Piece& piece = PieceOn(belt, index);
      const int32_t at = from + 70 * index;
      EXPECT_EQ(piece.completion_effect->file, "efBreakFishkaLite.xml");
      EXPECT_EQ(piece.completion_effect->picture, piece.picture);
      EXPECT_EQ(piece.completion_effect->start, at);
      EXPECT_EQ(piece.shot_hit_time, at);
      EXPECT_EQ(piece.effect_end, at + 500);
      EXPECT_EQ(piece.dying_until, at + 500);
      // Breaking also clears the ball's bonus kind.
      EXPECT_EQ(piece.bonus_kind, bkNone);
    }
    EXPECT_EQ(PieceOn(0, 2).bonus_effect->start, from + 140);
    EXPECT_EQ(PieceOn(0, 3).dying_until, now_ + 5000);

    // They are not complete and score nothing.
    const int32_t score = State().player.action_score + State().player.strategic_score;
    // from + 640 is the latest dying_until, that of index 2; one ms later only the piece dying at
    // now_ + 5000 remains.
    Pass(from + 641 - now_);
    EXPECT_EQ(BeltAt(0).Count(), 1);
    EXPECT_EQ(State().player.action_score + State().player.strategic_score, score);
  }
}

TEST_F(LevelOutcomeTest, LevelCompleteMovesOnToTheNextLevelOrEndsTheGame) {
  // A max of 1.05 caps the 0.1 raise, so 1.0 and 0.98 both end at 1.05.
  params_.mult_speed_max = 1.05;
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
    // A fresh GamePlay and event record per case, so statistics, screens and saves count from
    // zero.
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    events_ = RecordingEvents{};
    State().mode = c.mode;
    PlayerStanding& player = State().player;
    player = PlayerStanding{};
    player.action_level = player.strategic_level = c.level;
    player.action_score = 900;
    player.prev_action_score = 600;
    player.strategic_score = 50;
    player.prev_strategic_score = 20;
    player.defence_ring_count = c.rings;
    player.help_element_count = 2;
    player.speed_multiplier = c.speed;
    // The next level counts as present only when its file is listed.
    if (c.next) events_.files.insert("Level" + std::to_string(c.level + 1) + ".xml");
    play_->LevelComplete();

    ASSERT_EQ(events_.statistics.size(), 1u);
    EXPECT_TRUE(events_.statistics[0].finished);
    EXPECT_EQ(events_.statistics[0].level, c.level);
    // level_score is the mode's score less its previous value: 900 - 600, or 50 - 20.
    EXPECT_EQ(events_.statistics[0].level_score, c.level_score);
    EXPECT_DOUBLE_EQ(events_.statistics[0].speed_multiplier, c.speed);
    // Both previous scores take on the current scores, whichever mode was played.
    EXPECT_EQ(player.prev_action_score, 900);
    EXPECT_EQ(player.prev_strategic_score, 50);
    const bool action = c.mode == PlayMode::Action;
    EXPECT_EQ(player.action_level, c.level + (action ? 1 : 0));
    EXPECT_EQ(player.strategic_level, c.level + (action ? 0 : 1));
    // The next action level adds a ring, 2 to 3; the last action level and the strategic case keep
    // theirs.
    EXPECT_EQ(player.defence_ring_count, c.rings_after);
    // The last action level leaves the multiplier at 1.0; the other two cases raise it to the 1.05
    // cap.
    EXPECT_DOUBLE_EQ(player.speed_multiplier, c.speed_after);
    EXPECT_EQ(events_.players_saved, 1);
    EXPECT_EQ(State().outcome, LevelOutcome::Completed);
    if (c.next) {
      EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::BetweenLevels}));
      EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Caption"], "2");
      // The help element count of 2 is shown again for the next level.
      EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Visible"], "true");
    } else {
      EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::GameComplete}));
      EXPECT_EQ(events_.properties["WGameComplete_LYourScoreCount.Caption"], "900");
    }
  }
}

TEST_F(LevelOutcomeTest, ActionLevelTwoExplainsHelpElementsOncePerLoad) {
  State().player.action_level = 2;
  events_.files.insert("Level3.xml");
  // level_stopped is set so the test can see it cleared when the window interrupts the completion.
  Level().level_stopped = true;
  play_->LevelComplete();
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::HelpElementWindow}));
  EXPECT_FALSE(Level().level_stopped);
  // The interruption comes before any statistics are written or the level changes.
  EXPECT_TRUE(events_.statistics.empty());
  EXPECT_EQ(State().player.action_level, 2);

  // The window is closed: the completion it interrupted runs on the next tick.
  play_->ResumeLevelComplete();
  Tick(16);
  EXPECT_EQ(events_.screens,
            (std::vector<LevelScreen>{LevelScreen::HelpElementWindow, LevelScreen::BetweenLevels}));
  EXPECT_EQ(State().player.action_level, 3);

  // A new load arms the window again; the strategic game never shows it.
  FakeEffectSources effects;
  // Loading a level, even an empty one, arms the window again.
  ASSERT_TRUE(play_->LoadLevelFromBytes("<ChristmasLevel/>\r\n", "Level2.xml", effects, now_));
  State().player.action_level = 2;
  events_.screens.clear();
  play_->LevelComplete();
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::HelpElementWindow}));
  State().mode = PlayMode::Strategic;
  State().player.strategic_level = 2;
  ASSERT_TRUE(play_->LoadLevelFromBytes("<ChristmasLevel/>\r\n", "Level2.xml", effects, now_));
  events_.screens.clear();
  play_->LevelComplete();
  // Strategic level 2 goes straight to BetweenLevels.
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::BetweenLevels}));
}

TEST_F(LevelOutcomeTest, ALostLevelIsWrittenDownAndItsPiecesRunOffEveryBelt) {
  AddBelt(kLowerPath, 0.0);
  State().player.action_level = 3;
  // Belt 0 holds the leader at the end, a piece at 5000 ms and one breaking until now_ + 40, which
  // is lost + 24; belt 1 holds pieces at 7000 and 100 ms and one not yet on the path.
  LeaderAtTheEnd();
  At(0, 5000, k2);
  At(0, 2000, k3).dying_until = now_ + 40;
  At(1, 7000, k1);
  At(1, 100, k2);
  At(1, -100000, k3);  // still to come: the run-out reaches its top speed
  LoseAtNextTick();
  const int32_t lost = now_;
  EXPECT_EQ(State().outcome, LevelOutcome::Lost);
  ASSERT_EQ(events_.statistics.size(), 1u);
  EXPECT_FALSE(events_.statistics[0].finished);
  EXPECT_EQ(events_.statistics[0].level, 3);
  EXPECT_DOUBLE_EQ(events_.statistics[0].speed_multiplier, 0.8);
  EXPECT_EQ(events_.players_saved, 1);
  EXPECT_EQ(events_.screens, (std::vector<LevelScreen>{LevelScreen::LoseRunOut}));
  // The run-out starts at a speed of 100.
  EXPECT_EQ(State().lose_speed, 100);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"GameOver", kAtOnce}));

  // 16/30 of 100, then 16/30 of 130 once 30 ms have passed, then all of 160.
  const int32_t start = PieceOn(1, 0).start_time;
  play_->TickLoseTimer(lost + 16, 16);
  // 16 / 30 of 100 truncates to 53, so each piece moves 53 ms further along its path.
  EXPECT_EQ(PieceOn(1, 0).start_time, start - 53);
  // The piece that had reached the path end has run off.
  EXPECT_EQ(BeltAt(0).Count(), 2);
  play_->TickLoseTimer(lost + 32, 16);
  // 30 ms after the loss the speed has stepped up by 30, to 130.
  EXPECT_EQ(State().lose_speed, 130);
  EXPECT_EQ(PieceOn(1, 0).start_time, start - 53 - 69);
  play_->TickLoseTimer(lost + 72, 40);
  EXPECT_EQ(PieceOn(1, 0).start_time, start - 53 - 69 - 160);
  // Placed where it now is: 7000 + 16 + 282 + 72 ms along the lower belt.
  EXPECT_DOUBLE_EQ(PieceOn(1, 0).CentreX(), 737);
  // A piece that was breaking leaves when its time is up.
  EXPECT_EQ(BeltAt(0).Count(), 1);

  int32_t t = lost + 72;
  int32_t top_speed = 0;
  // Ticks on until GameOver follows LoseRunOut, for at most 60 s, noting the highest speed
  // reached.
  while (events_.screens.size() < 2 && t < lost + 60000) {
    top_speed = std::max(top_speed, State().lose_speed);
    t += 16;
    play_->TickLoseTimer(t, 16);
  }
  // 1000 is the ceiling the rising speed reaches.
  EXPECT_EQ(top_speed, 1000);
  EXPECT_EQ(events_.screens,
            (std::vector<LevelScreen>{LevelScreen::LoseRunOut, LevelScreen::GameOver}));
  // GameOver comes once every belt has run empty, and later ticks add no further screen.
  for (const Belt& belt : Level().belts) EXPECT_TRUE(belt.Empty());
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
    // Default parameters carry no bounds, and the multiplier then stays at 1.0 after either a win
    // or a loss.
    if (!c.bounds) params_ = GamePlayParams{};
    // A fresh GamePlay with one belt for each case, built after params_ is set.
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    AddBelt(kStraightPath, 0.0);
    State().player.speed_multiplier = c.speed;
    // Level2.xml is listed so that a win takes the next-level route, where the multiplier is
    // raised.
    events_.files = {"Level2.xml"};
    if (c.won) {
      play_->LevelComplete();
    } else {
      LeaderAtTheEnd();
      LoseAtNextTick();
    }
    // In the bounded cases, a loss subtracts 0.2 and a win adds 0.1, and the result is held within
    // 0.5 and 2.0.
    EXPECT_DOUBLE_EQ(State().player.speed_multiplier, c.speed_after);
  }
}

TEST_F(LevelOutcomeTest, TheRunningLevelIsPutAsideForTheInstructionsAndBroughtBack) {
  State().mode = PlayMode::Strategic;
  State().player.strategic_level = 5;
  At(0, 4000, k1);
  At(0, 3000, k2);
  Level().completed_pieces = 7;
  Level().bonus_weights = {80, 10, 10};
  State().selected_piece = {0, 1};
  // Saving empties the running level: its belts, its completed count and the selection.
  play_->SaveLevelState();
  EXPECT_TRUE(Level().belts.empty());
  EXPECT_EQ(Level().completed_pieces, 0);
  EXPECT_FALSE(State().selected_piece.IsSet());

  // The instructions play a level of their own meanwhile.
  State().player.strategic_level = 1;
  // The instructions' own belt, which the restore replaces.
  AddBelt(kLowerPath, 0.0);
  play_->RestoreLevelState();
  ASSERT_EQ(Level().belts.size(), 1u);
  EXPECT_EQ(BeltAt().Count(), 2);
  EXPECT_EQ(BeltAt().pieces[1].layers, k2);
  EXPECT_EQ(Level().completed_pieces, 7);
  EXPECT_EQ(Level().bonus_weights, (std::vector<int32_t>{80, 10, 10}));
  EXPECT_EQ(State().player.strategic_level, 5);
  // The level number, bonus weights and selected piece all return, and saved is cleared.
  EXPECT_EQ(State().selected_piece, (PieceRef{0, 1}));
  EXPECT_FALSE(State().saved);

  // Nothing to bring back: nothing changes.
  play_->RestoreLevelState();
  EXPECT_EQ(BeltAt().Count(), 2);
}

}  // namespace
}  // namespace sw::gameplay::testing
