/*
 * Drives completions on one straight belt. Each test lays pieces out and inserts one into another
 * with PutPieceInsidePiece. It then advances the clock with Pass, so only the timer tick that
 * finishes insertions runs. The assertions read the resulting piece fields, the level's combo and
 * completion counters, the player's score, and what the recording events fake captured: effects,
 * sounds, redraws and label properties. Calls go in the order insert, then pass time, because
 * completion is counted from the insertion time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

// Single-layer sets for layers 1 to 3; the tests treat a piece as complete once its layers joined
// with the inserted ones make k1 | k2 | k3.
constexpr LayerSet k1 = LayerBit(1);
constexpr LayerSet k2 = LayerBit(2);
constexpr LayerSet k3 = LayerBit(3);

class CompletionTest : public GamePlayTest {
 protected:
  // Every test gets a belt on the straight path, which the helpers below address as belt 0.
  CompletionTest() { AddBelt(kStraightPath, 0.0); }

  // Backdates the start time by x * 10 ms against now_, which the tests read as placing the piece
  // at x: PieceAt(700, k1) is later flown in from fly_x 700. Every test adds pieces front to back,
  // and the indexes given to PutPieceInsidePiece follow that order.
  Piece& PieceAt(int32_t x, LayerSet layers, int colour = 0) {
    return AddPiece(0, layers, now_ - x * 10, colour);
  }
  // The completion tick alone, `elapsed` ms on.
  void Pass(int32_t elapsed) {
    // now_ moves first so the tick is handed the new time, and later PieceAt calls backdate from
    // it.
    now_ += elapsed;
    play_->TickBeltsMovePiecesTimer(now_, elapsed);
  }
  // Three identical pieces and, behind them, the layer they lack; the middle one is completed.
  void CompleteThreeInARow() {
    // The three sit 52 apart at 600, 548 and 496; the k1 piece at 200 is index 3. The test below
    // shows all three drawn into the one completion.
    PieceAt(600, k2 | k3);
    PieceAt(548, k2 | k3);
    PieceAt(496, k2 | k3);
    PieceAt(200, k1);
    ASSERT_TRUE(play_->PutPieceInsidePiece(0, 1, 3, now_));
  }
  int Count(const std::string& effect) const {
    // Counts matching effect starts recorded since the last events_.Clear, for checks where order
    // does not matter.
    int count = 0;
    for (const EffectStart& start : events_.effects) count += start.name == effect ? 1 : 0;
    return count;
  }
};

// Timeline: insertion at `inserted`, completion at +300, dying_until at +1300. At exactly +1300
// the piece is still on the belt, and it leaves at +1301.
TEST_F(CompletionTest, AnInsertedPieceCompletesAfter300MsAndLeavesAfterASecond) {
  PieceAt(500, k2 | k3);
  PieceAt(200, k1);
  const int32_t inserted = now_;
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
  // At 299 ms the layers are still the target's own, so completion waits the full 300 ms.
  Pass(299);
  EXPECT_EQ(PieceOn(0, 0).layers, k2 | k3);
  EXPECT_EQ(Level().completed_pieces, 0);
  Pass(1);
  const Piece& piece = PieceOn(0, 0);
  EXPECT_EQ(piece.layers, k1 | k2 | k3);
  EXPECT_EQ(piece.insert_until, -1);
  EXPECT_EQ(piece.picture, "Ring7c1");
  EXPECT_EQ(piece.dying_until, inserted + 1300);
  EXPECT_EQ(piece.effect_end, inserted + 1300);
  EXPECT_EQ(piece.completion_effect->file, "efBreakFishka.xml");
  EXPECT_EQ(piece.completion_effect->picture, "Ring7c1");
  // grace_until lies 600 ms past completion, 400 ms before the piece is removed.
  EXPECT_EQ(BeltAt().grace_until, inserted + 900);
  EXPECT_EQ(Level().combo_level, 10);
  EXPECT_EQ(Level().completed_pieces, 1);
  EXPECT_EQ(Level().finish_bar_start_time, now_);
  EXPECT_EQ(events_.EffectNames(), std::vector<std::string>{"FinishBarBlick"});
  EXPECT_EQ(events_.effects[0].x, 146);
  EXPECT_EQ(events_.effects[0].y, 25);
  EXPECT_EQ(events_.redraws.back(), (core::Rect{116, 4, 683, 34}));

  Pass(1000);
  EXPECT_EQ(BeltAt().Count(), 1);
  Pass(1);
  EXPECT_EQ(BeltAt().Count(), 0);
  EXPECT_EQ(State().player.action_score, 10);
  EXPECT_EQ(events_.properties["WGame_LScoreCount.Caption"], "10");
  EXPECT_EQ(events_.properties["WGame_LLevelCount.Caption"], "1");
}

TEST_F(CompletionTest, TheInsertedPieceFliesStraightIn) {
  PieceAt(500, k2);
  PieceAt(700, k1);
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
  // The flight starts at the inserted piece's own place, 700, and reaches the target's 500 when
  // the 300 ms insertion ends.
  EXPECT_EQ(PieceOn(0, 0).fly_x, 700);
  Pass(100);
  EXPECT_EQ(PieceOn(0, 0).fly_x, 633);  // a third of the way
  Pass(100);
  EXPECT_EQ(PieceOn(0, 0).fly_x, 567);  // half of what is left, -66.5 rounded to even
  Pass(100);
  EXPECT_EQ(PieceOn(0, 0).fly_x, 500);
  EXPECT_EQ(PieceOn(0, 0).inserted_picture, "");
}

TEST_F(CompletionTest, AnIncompleteInsertionShowsTheEffectOfItsLayers) {
  const struct {
    LayerSet added, kept;
    const char* effect;
  } cases[] = {{k1, k2, "efInsert12.xml"}, {k1, k3, "efInsert13.xml"},
               {k2, k3, "efInsert23.xml"}, {k2, k1, "efInsert.xml"},
               {k3, k1, "efInsert.xml"},   {k1, k2 | k3, "efInsert.xml"}};
  // Only three pairs get their own file: a lower layer added to a single higher layer kept. Every
  // other pair falls back to efInsert.xml, including k1 into k2 | k3, which completes the piece.
  for (const auto& c : cases) {
    EXPECT_EQ(GetInsetEffectName(c.added, c.kept), c.effect);
  }
  PieceAt(500, k2);
  PieceAt(200, k1);
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
  // An incomplete insertion plays its effect for a further 300 ms but sets no dying time and
  // leaves the combo at 0.
  Pass(300);
  EXPECT_EQ(PieceOn(0, 0).completion_effect->file, "efInsert12.xml");
  EXPECT_EQ(PieceOn(0, 0).completion_effect->picture, "Ring3c1");
  EXPECT_EQ(PieceOn(0, 0).effect_end, now_ + 300);
  EXPECT_EQ(PieceOn(0, 0).dying_until, -1);
  EXPECT_EQ(Level().combo_level, 0);
}

TEST_F(CompletionTest, AGhostTakesTheColourOfWhatWasInsertedIntoIt) {
  // The ghost target has colour 2 and the inserted piece colour 1. On completion the target drops
  // its ghost flag, takes colour 1 and scores the plain 10.
  PieceAt(500, k2 | k3, 2).ghost = true;
  PieceAt(200, k1, 1);
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
  Pass(300);
  EXPECT_FALSE(PieceOn(0, 0).ghost);
  EXPECT_EQ(PieceOn(0, 0).colour, 1);
  EXPECT_EQ(PieceOn(0, 0).picture, "Ring7c2");
  Pass(1001);
  EXPECT_EQ(State().player.action_score, 10);
}

TEST_F(CompletionTest, AGhostCompletedByAGhostScores15More) {
  // With both pieces ghosts, the completed piece stays a ghost, gets a picture of its own and
  // scores 10 + 15.
  PieceAt(500, k2 | k3, 2).ghost = true;
  PieceAt(200, k1, 0).ghost = true;
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
  Pass(300);
  EXPECT_TRUE(PieceOn(0, 0).ghost);
  EXPECT_EQ(PieceOn(0, 0).picture, "Ring7cG");
  Pass(1001);
  EXPECT_EQ(State().player.action_score, 25);
}

TEST_F(CompletionTest, ThreeIdenticalPiecesCompleteTogether) {
  CompleteThreeInARow();
  // The selection is cleared as soon as the insertion is accepted.
  EXPECT_FALSE(State().selected_piece.IsSet());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(PieceOn(0, i).marked);
    EXPECT_EQ(PieceOn(0, i).new_layers, k1 | k2 | k3);
    EXPECT_EQ(PieceOn(0, i).insert_until, now_ + 300);
    EXPECT_EQ(PieceOn(0, i).fly_x, 200);
  }
  Pass(300);
  // Each of the three adds 10 to the combo and one to completed_pieces, yet FinishBarBlick starts
  // once for the group.
  EXPECT_EQ(Level().combo_level, 30);
  EXPECT_EQ(Level().completed_pieces, 3);
  EXPECT_EQ(Level().finish_bar_start_value, 0);
  EXPECT_EQ(Count("FinishBarBlick"), 1);
  EXPECT_EQ(State().counts.completions, 3);
  Pass(1001);
  // Each scores multiplier x 10 + 50; in the action game the second of the group stays on as a
  // dragon. The group's own reward is a "+50" too.
  ASSERT_EQ(BeltAt().Count(), 1);
  EXPECT_EQ(PieceOn(0, 0).bonus_kind, bkDragon);
  EXPECT_EQ(State().player.action_score, 3 * 60);
  EXPECT_EQ(Count("+50"), 3 + 1);
}

TEST_F(CompletionTest, TheComboMultiplierScalesTheScoreAndShowsItself) {
  // From 64, the first completion lifts the meter to 74, and the X2 announcement plays once.
  Level().combo_level = 64;
  CompleteThreeInARow();
  Pass(300);
  // 64 -> 74 -> 84 -> 94: the second and third break at multiplier 2.
  EXPECT_EQ(Level().combo_level, 94);
  EXPECT_EQ(Count("Combo"), 2);
  for (const EffectStart& effect : events_.effects) {
    if (effect.name == "Combo") {
      EXPECT_EQ(effect.file, "efComboX2.xml");
    }
  }
  EXPECT_EQ(Count("efComboBox_ComboX2"), 1);
  Pass(1001);
  EXPECT_EQ(State().player.action_score, 3 * (2 * 10 + 50));
}

TEST_F(CompletionTest, TheComboAnnouncementsCompareBeforeAndAfter) {
  const struct {
    int32_t before;
    const char* announcement;  // empty: none
  } cases[] = {
      {63, ""},  {64, "efComboBox_ComboX2"},  {73, ""}, {127, ""}, {128, "efComboBox_ComboX3"},
      {190, ""}, {191, "efComboBox_ComboX4"}, {225, ""}};
  for (const auto& c : cases) {
    // Each case clears the belt and the recorded sounds, effects and redraws, so only its own
    // insertion is compared. now_ keeps advancing across cases, and PieceAt follows it.
    BeltAt().pieces.clear();
    events_.Clear();
    Level().combo_level = c.before;
    PieceAt(500, k2 | k3);
    PieceAt(200, k1);
    ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
    Pass(300);
    // One completion adds 10, capped at 228: 225 ends at 228, not 235.
    EXPECT_EQ(Level().combo_level, std::min(c.before + 10, 228));
    std::vector<std::string> announced;
    for (const EffectStart& effect : events_.effects) {
      if (effect.name.starts_with("efComboBox")) announced.push_back(effect.name);
    }
    const std::vector<std::string> expected = std::string(c.announcement).empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.announcement};
    EXPECT_EQ(announced, expected) << c.before;
    // Only the step from 191 ends with UpperComboLevel; the check reads the last sound, so it must
    // be the final one played.
    const bool upper = !events_.sounds.empty() && events_.sounds.back().event == "UpperComboLevel";
    EXPECT_EQ(upper, c.before == 191) << c.before;
  }
}

TEST_F(CompletionTest, TheComboMeterFallsOneStepPerDownComboTime) {
  Level().combo_level = 2;
  // One call lowers the meter by one and sets the next decay 300 ms on. A call at exactly that
  // time does nothing, one a millisecond later drops it again, and 0 is the floor.
  play_->TickComboDecay(now_);
  EXPECT_EQ(Level().combo_level, 1);
  EXPECT_EQ(State().combo_decay_time, now_ + 300);
  EXPECT_EQ(events_.redraws.back(), (core::Rect{0, 167, 38, 429}));
  play_->TickComboDecay(now_ + 300);
  EXPECT_EQ(Level().combo_level, 1);
  play_->TickComboDecay(now_ + 301);
  EXPECT_EQ(Level().combo_level, 0);
  play_->TickComboDecay(now_ + 602);
  EXPECT_EQ(Level().combo_level, 0);
}

TEST_F(CompletionTest, ReachingTheGoalStopsTheLevel) {
  // With a goal of 2, the group of three counts only 2 completions. Reaching the goal ends the
  // level as won, stops all sounds once, then plays LevelComplete at once.
  Level().complete_piece_count = 2;
  CompleteThreeInARow();
  Pass(300);
  EXPECT_EQ(Level().completed_pieces, 2);
  EXPECT_TRUE(Level().level_stopped);
  EXPECT_EQ(State().outcome, LevelOutcome::Won);
  EXPECT_EQ(events_.sounds_stopped, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"LevelComplete", kAtOnce}));
  // A stopped level neither moves nor gives birth, but its pieces still break.
  const int32_t start = PieceOn(0, 0).start_time;
  // 16 ms of full ticking leaves the first piece's start time unchanged and adds no piece, while
  // the next 1000 ms still break the group.
  Tick(16);
  EXPECT_EQ(PieceOn(0, 0).start_time, start);
  EXPECT_EQ(BeltAt().Count(), 3);
  Tick(1000);
  // Only the dragon the group made is left.
  ASSERT_EQ(BeltAt().Count(), 1);
  EXPECT_EQ(PieceOn(0, 0).bonus_kind, bkDragon);
}

TEST_F(CompletionTest, TheStrategicScoreIsKeptApart) {
  // In strategic mode AddScore credits strategic_score, and the labels show it with the strategic
  // level; the action score stays 0.
  State().mode = PlayMode::Strategic;
  State().player.strategic_level = 4;
  play_->AddScore(70);
  EXPECT_EQ(State().player.strategic_score, 70);
  EXPECT_EQ(State().player.action_score, 0);
  EXPECT_EQ(events_.properties["WGame_LScoreCount.Caption"], "70");
  EXPECT_EQ(events_.properties["WGame_LLevelCount.Caption"], "4");
}

}  // namespace
}  // namespace sw::gameplay::testing
